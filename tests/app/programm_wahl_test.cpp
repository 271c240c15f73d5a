// The selection of the kind of supply: keys, spots, the about box and the exit.
#include "app/hot_image.h"
#include "app/programm_wahl.h"
#include "app_fixture.h"
#include "support/scripted_ui_services.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pelumo::TProgrammWahl;

// Each test gets a shown selection window whose end and about callbacks only count calls. The
// picture is 320 by 240, so picture and control pixels coincide.
class ProgrammWahlTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        wahl = std::make_unique<TProgrammWahl>();
        wahl->onEndProgram = [this] { ++endRequests; };
        wahl->onShowAbout = [this] { ++aboutShown; };
        wahl->show();
        wahl->picture()->resize(320, 240);
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture resets the program state and the data
        // folder.
        wahl.reset();
        AppTest::TearDown();
    }

    // Centres of spots in picture pixels (the picture fills the control here).
    static QPoint Strom() { return {66, 130}; }
    static QPoint Wasser() { return {273, 140}; }
    static QPoint Gas() { return {200, 220}; }
    static QPoint Hersteller() { return {190, 30}; }
    static QPoint Beenden() { return {312, 230}; }

    std::unique_ptr<TProgrammWahl> wahl;
    int endRequests = 0;
    int aboutShown = 0;
};

TEST_F(ProgrammWahlTest, KindKeysChooseTheKindCloseAndMakeItsFolder)
{
    const struct {
        Qt::Key key;
        const char* kind;
        const char* unit;
        int choice;
    } cases[] = {
        {Qt::Key_S, "Strom", "kWh", 0},
        {Qt::Key_W, "Wasser", "m³", 1},
        {Qt::Key_G, "Gas", "m³", 2},
    };
    // The window hides after each choice, so it is shown again before the next key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        wahl->show();
        QTest::keyClick(wahl.get(), c.key);
        EXPECT_EQ(wahl->Auswahl, c.choice);
        EXPECT_EQ(pelumo::Program().kindName, QString::fromUtf8(c.kind));
        EXPECT_EQ(pelumo::Program().unitText, QString::fromUtf8(c.unit));
        EXPECT_FALSE(wahl->isVisible());
        // Choosing a kind creates the folder made of the program folder followed by the kind's
        // name.
        EXPECT_TRUE(QDir(kindFolder(c.kind)).exists());
    }
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ProgrammWahlTest, KeyChoosesEvenWithTheMouseOverAnotherKind)
{
    // A move event is also sent straight to the picture, and the assert confirms that the water
    // spot is active before G is pressed.
    QTest::mouseMove(wahl->picture(), Wasser());
    QMouseEvent move(QEvent::MouseMove, QPointF(Wasser()), QPointF(Wasser()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(wahl->picture(), &move);
    ASSERT_EQ(wahl->picture()->activeSpot(), 1);
    QTest::keyClick(wahl.get(), Qt::Key_G);
    EXPECT_EQ(pelumo::Program().kindName, QStringLiteral("Gas"));
}

TEST_F(ProgrammWahlTest, EndKeysAskForTheEndWithoutChoosingAKind)
{
    // B alone and Alt+F4 both ask for the end; plain F4 does nothing, as a later test shows.
    for (auto [key, modifiers] : {std::pair{Qt::Key_B, Qt::NoModifier}, std::pair{Qt::Key_F4, Qt::AltModifier}}) {
        wahl->show();
        QTest::keyClick(wahl.get(), key, modifiers);
        EXPECT_EQ(wahl->Auswahl, TProgrammWahl::WahlBeenden);
        EXPECT_FALSE(wahl->isVisible());
    }
    EXPECT_EQ(endRequests, 2);
    EXPECT_TRUE(pelumo::Program().kindName.isEmpty());
}

TEST_F(ProgrammWahlTest, UeberShowsTheAboutBoxAndKeepsWaiting)
{
    // Ü and a click on the maker's spot both show the about box without hiding the window.
    QTest::keyClick(wahl.get(), Qt::Key_Udiaeresis);
    EXPECT_EQ(aboutShown, 1);
    EXPECT_TRUE(wahl->isVisible());
    QTest::mouseClick(wahl->picture(), Qt::LeftButton, Qt::NoModifier, Hersteller());
    EXPECT_EQ(aboutShown, 2);
    EXPECT_TRUE(wahl->isVisible());
    EXPECT_TRUE(pelumo::Program().kindName.isEmpty());
}

TEST_F(ProgrammWahlTest, EscapeOtherKeysAndClicksBesideTheSpotsDoNothing)
{
    // Escape, an unbound letter, plain F4 and a click at (140,120), which lies in no spot, leave
    // the window shown and the choice at KeineWahl.
    QTest::keyClick(wahl.get(), Qt::Key_Escape);
    QTest::keyClick(wahl.get(), Qt::Key_X);
    QTest::keyClick(wahl.get(), Qt::Key_F4);
    QTest::mouseClick(wahl->picture(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 120));
    EXPECT_TRUE(wahl->isVisible());
    EXPECT_EQ(wahl->Auswahl, TProgrammWahl::KeineWahl);
    EXPECT_EQ(endRequests + aboutShown, 0);
}

TEST_F(ProgrammWahlTest, ClickCountsOnlyWhenPressedAndReleasedOnTheSameSpot)
{
    // Pressing on Strom and releasing on Gas chooses nothing, because a click needs its press and
    // release on the same spot.
    QTest::mousePress(wahl->picture(), Qt::LeftButton, Qt::NoModifier, Strom());
    QTest::mouseRelease(wahl->picture(), Qt::LeftButton, Qt::NoModifier, Gas());
    EXPECT_TRUE(wahl->isVisible());
    EXPECT_TRUE(pelumo::Program().kindName.isEmpty());

    QTest::mouseClick(wahl->picture(), Qt::LeftButton, Qt::NoModifier, Gas());
    EXPECT_EQ(pelumo::Program().kindName, QStringLiteral("Gas"));
    EXPECT_FALSE(wahl->isVisible());

    // Shown again because the Gas click hid it.
    wahl->show();
    QTest::mouseClick(wahl->picture(), Qt::LeftButton, Qt::NoModifier, Beenden());
    EXPECT_EQ(endRequests, 1);
}

TEST_F(ProgrammWahlTest, SpotsGiveTheirHintsAndTheHotCursor)
{
    // Over a spot, the tool tip is its short hint, the status tip its long hint and the cursor a
    // pointing hand. Moving off brings back the general tool tip and the arrow.
    QMouseEvent move(QEvent::MouseMove, QPointF(Strom()), QPointF(Strom()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(wahl->picture(), &move);
    EXPECT_EQ(wahl->picture()->toolTip(), QStringLiteral("der Programmteil\n      STROM\n   wird geladen"));
    EXPECT_EQ(wahl->picture()->statusTip(), QStringLiteral(" der Programmteil STROM wird geladen"));
    EXPECT_EQ(wahl->picture()->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent away(QEvent::MouseMove, QPointF(140, 120), QPointF(140, 120), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(wahl->picture(), &away);
    EXPECT_EQ(wahl->picture()->toolTip(), QStringLiteral("Wählen Sie"));
    EXPECT_EQ(wahl->picture()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ProgrammWahlTest, AKindFolderThatCannotBeMadeIsNamedInAMessage)
{
    // A file with the Wasser folder's name stops that folder from being made; the message must
    // name the path with native separators.
    QDir().mkpath(programFolder());
    QFile blocker(kindFolder("Wasser"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Messages shown while script lives are collected in script->messages.
    testsupport::ScopedUiScript script;
    QTest::keyClick(wahl.get(), Qt::Key_W);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->lastMessage().contains(QDir::toNativeSeparators(kindFolder("Wasser"))))
        << script->lastMessage().toStdString();
}

TEST_F(ProgrammWahlTest, PictureIsDrawnAtItsSizeAndCentred)
{
    EXPECT_EQ(wahl->picture()->sizeHint(), QSize(320, 240));
    EXPECT_FALSE(wahl->picture()->picture().isNull());
    // In a 400 by 300 control the 320 by 240 picture sits at ((400-320)/2, (300-240)/2) = (40,30).
    // toPicture takes that offset off, so (106,160) maps back to Strom's (66,130).
    wahl->picture()->resize(400, 300);
    EXPECT_EQ(wahl->picture()->pictureRect(), QRect(40, 30, 320, 240));
    EXPECT_EQ(wahl->picture()->toPicture(QPoint(40 + 66, 30 + 130)), Strom());
}

} // namespace
