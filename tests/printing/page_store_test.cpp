// Saved report pages (".qrp"): a saved report loads back with its title, page size and
// every page; a damaged or foreign file is refused with a German message and leaves the
// pages shown before untouched.
#include "printing/report/page_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "page_text.h"
#include "support/temp_dir.h"

using pelumo::TPageStore;

namespace {

// Records one page with a single text plus a rectangle, so PlainTextsOf on the page yields exactly
// that one text and ignores the frame.
QPicture PageWithText(const QString& text)
{
    QPicture page;
    QPainter painter(&page);
    painter.setFont(pelumo::ReportFont().PageFont());
    painter.drawText(QPointF(1000, 2000), text);
    painter.drawRect(QRectF(0, 0, 5000, 3000));
    return page;
}

// Builds a 297 x 210 mm report whose n-th page reads "Seite n". SetFinished comes last, and the
// round trip checks that Finished() survives Save and Load.
void Fill(TPageStore& store, const QString& title, int pages)
{
    store.SetTitle(title);
    store.SetPageSizeMm(QSizeF(297, 210));
    store.Clear();
    for (int n = 1; n <= pages; ++n)
        store.AddPage(PageWithText(QStringLiteral("Seite %1").arg(n)));
    store.SetFinished();
}

class SavedPages : public ::testing::Test {
protected:
    QString File(const char* name) const { return QString::fromStdString(dir.file(name)); }

    // A store that shows one page of its own, to see that a refused file leaves it alone.
    void ExpectRefused(const QString& file, const QString& expectedStart)
    {
        // The store first shows its own page titled "vorher", so the checks below can tell whether
        // a refused Load touched it.
        TPageStore store;
        Fill(store, "vorher", 1);
        QString message;
        // After a failed Load, the title, the page count and the page text must all still be the
        // old ones. Load must therefore check the whole file before it replaces anything.
        EXPECT_FALSE(store.Load(file, message));
        EXPECT_TRUE(message.startsWith(expectedStart)) << message.toStdString();
        EXPECT_EQ(store.Title(), "vorher");
        ASSERT_EQ(store.PageCount(), 1);
        EXPECT_EQ(testsupport::PlainTextsOf(*store.Page(1)), QStringList{"Seite 1"});
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(SavedPages, RoundTripKeepsTitleSizeAndEveryPage)
{
    TPageStore saved;
    Fill(saved, QStringLiteral("Stromverbrauchsliste - Datei: tagstr00"), 3);
    QString message;
    ASSERT_TRUE(saved.Save(File("liste.qrp"), message)) << message.toStdString();

    TPageStore loaded;
    // The spy is attached before Load; a count of 1 means one successful load announces the
    // replaced pages exactly once.
    QSignalSpy replaced(&loaded, &TPageStore::PagesReplaced);
    ASSERT_TRUE(loaded.Load(File("liste.qrp"), message)) << message.toStdString();
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(loaded.Title(), saved.Title());
    EXPECT_EQ(loaded.PageSizeMm(), QSizeF(297, 210));
    EXPECT_TRUE(loaded.Finished());
    ASSERT_EQ(loaded.PageCount(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(testsupport::PlainTextsOf(*loaded.Page(n)), QStringList{QStringLiteral("Seite %1").arg(n)});
}

TEST_F(SavedPages, DamagedOrForeignFilesAreRefused)
{
    TPageStore saved;
    Fill(saved, QStringLiteral("Liste"), 2);
    QString message;
    ASSERT_TRUE(saved.Save(File("gut.qrp"), message));
    const auto good = testsupport::ReadBytes(dir.file("gut.qrp"));

    auto truncated = good;
    // Keeps only the first half of the saved bytes, e.g. 1000 bytes become 500.
    truncated.resize(good.size() / 2);
    testsupport::WriteBytes(dir.file("kurz.qrp"), truncated);
    ExpectRefused(File("kurz.qrp"), "Die gespeicherte Liste");

    auto flipped = good;
    // XOR with the non-zero mask 0x5A always changes the byte 40 from the end, so the content no
    // longer matches.
    flipped[good.size() - 40] ^= 0x5A;
    testsupport::WriteBytes(dir.file("kippt.qrp"), flipped);
    ExpectRefused(File("kippt.qrp"), "Die gespeicherte Liste");

    auto longer = good;
    // One extra zero byte after a complete file must also be refused.
    longer.push_back(0);
    testsupport::WriteBytes(dir.file("lang.qrp"), longer);
    ExpectRefused(File("lang.qrp"), "Die gespeicherte Liste");

    auto newer = good;
    newer[5] = 9;   // the version after the magic word
    testsupport::WriteBytes(dir.file("neu.qrp"), newer);
    ExpectRefused(File("neu.qrp"), "Die gespeicherte Liste");

    // Unrecognised files give a message starting "Die Datei", unlike damaged saved lists. That
    // covers a foreign header here, an empty file and a path that does not exist.
    testsupport::WriteBytes(dir.file("fremd.qrp"), {'%', 'P', 'D', 'F', '-', '1', '.', '4'});
    ExpectRefused(File("fremd.qrp"), "Die Datei");
    testsupport::WriteBytes(dir.file("leer.qrp"), {});
    ExpectRefused(File("leer.qrp"), "Die Datei");
    ExpectRefused(File("fehlt.qrp"), "Die Datei");
}

TEST_F(SavedPages, SavingIntoAMissingFolderFailsWithAMessage)
{
    TPageStore store;
    Fill(store, QStringLiteral("Liste"), 1);
    QString message;
    // The folder does not exist in the temp directory, so Save fails and must explain why in its
    // message.
    EXPECT_FALSE(store.Save(File("gibt-es-nicht/liste.qrp"), message));
    EXPECT_TRUE(message.startsWith("Die Liste kann nicht unter")) << message.toStdString();
}
