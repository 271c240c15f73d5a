// A year kept entirely through the dialogs: monthly readings and two price changes, one
// between readings and one on a reading. Every reading's cost and payments in the file
// must equal a computation made here from the dates, counts and prices alone.

#include "dialogs_fixture.h"

#include <QDate>

#include <cmath>
#include <map>

#include "bookkeeping/dialogs/form_aenderungen.h"
#include "bookkeeping/dialogs/neuanlage.h"

namespace {

// One meter reading: the date and count typed into the entry dialog, reused for the expected
// values.
struct Reading {
    QDate date;
    int count;
};

class YearTest : public DialogsTest {
protected:
    // Registers the entry dialog's steps and then opens it, so each call adds one reading through
    // the dialog.
    void EnterReading(const Reading& r)
    {
        WhenShown<pelumo::TNeuanlage>([r](pelumo::TNeuanlage& d) {
            TypeDate(d.EditDatum, r.date.toString("dd.MM.yyyy"));
            Type(d.EditZaehlstand, QString::number(r.count));
            Click(d.BtnSpeichern);
        });
        Commands().BtnNeuClick();
    }

    // Enters a price change on a date through the changes dialog; the price is typed with a
    // decimal comma, for example "0,32".
    void ChangePrice(const QDate& date, const QString& price)
    {
        WhenShown<pelumo::TFormAenderungen>([date, price](pelumo::TFormAenderungen& d) {
            TypeDate(d.EditDatum, date.toString("dd.MM.yyyy"));
            Click(d.BtnZStand);
            Type(d.EditWert, price);
            Click(d.BtnSpeichern);
        });
        Commands().EWerkDaten1Click(bookkeeping::ChangeMode::PricePerUnit);
    }
};

} // namespace

TEST_F(YearTest, AYearWithTwoPriceChangesMatchesAnIndependentComputation)
{
    const QDate start(2021, 1, 1);
    // The supplier reading: 0.30 per unit, a base price of 120 a year, 19 % tax and an instalment
    // of 80 a month.
    Add(*table, {"01.01.2021", 10000, 0.30, 120, 19, 80, "EUR"});
    std::vector<Reading> readings{{start, 10000}};
    for (int month = 1; month <= 12; ++month) {
        // The last day of each month; for February, 1 March 2021 minus one day gives 28.02.2021.
        const QDate end = QDate(2021, month, 1).addMonths(1).addDays(-1);
        // Counts rise by 230 a month plus a small extra; March gives 10000 + 690 + 0 = 10690.
        readings.push_back({end, 10000 + 230 * month + (month % 3) * 17});
    }
    for (std::size_t i = 1; i < readings.size(); ++i)
        EnterReading(readings[i]);

    // 15 April lies 15 of 30 days after the reading of 31 March.
    const QDate firstChange(2021, 4, 15), secondChange(2021, 8, 31);
    ChangePrice(firstChange, "0,32");
    ChangePrice(secondChange, "0,35");
    const int march = readings[3].count, april = readings[4].count;
    // The first change lies between two readings, so an interpolated reading is expected:
    // readings[3] is 31 March and readings[4] is 30 April, and half of the April use, rounded, is
    // added to March. Inserting at index 4 keeps the list in date order. The second change falls
    // on the 31 August reading and adds nothing.
    readings.insert(readings.begin() + 4, {firstChange, march + int(std::lround(15.0 * (april - march) / 30.0))});
    const std::map<QDate, double> priceFrom{{start, 0.30}, {firstChange, 0.32}, {secondChange, 0.35}};

    // Running totals across all readings; price starts at the supplier price.
    double cost = 0, paid = 0, price = 0.30;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (i > 0) {
            const int days = int(readings[i - 1].date.daysTo(readings[i].date));
            const int use = readings[i].count - readings[i - 1].count;
            // Use is charged at the price in force before this reading, plus the yearly base price
            // prorated by days over 365.
            const double net = price * use + 120.0 * days / 365.0;
            cost += net * 1.19;
            paid += 80.0 * 12.0 * days / 365.0;
        }
        // The price switches only after the reading on the change date has been charged, so the
        // new price applies from the following period.
        if (auto change = priceFrom.find(readings[i].date); change != priceFrom.end())
            price = change->second;
        // Amounts are formatted with QLocale and any "." is removed, so they compare with the
        // stored text.
        expected.push_back(readings[i].date.toString("dd.MM.yyyy").toStdString() + " " +
                           std::to_string(readings[i].count) + " " +
                           QLocale().toString(cost, 'f', 2).remove('.').toStdString() + " " +
                           QLocale().toString(paid, 'f', 2).remove('.').toStdString());
    }

    std::vector<std::string> stored;
    for (table->GoTop(); !table->dEOF(); table->Skip(1))
        stored.push_back(table->GetDField("datum") + " " + Stored(*table, "zaehlneu") + " " + Stored(*table, "betragg") +
                         " " + Stored(*table, "bezahlt"));
    EXPECT_EQ(stored, expected);
    // Index 4 is the inserted 15 April reading, which already carries the new price.
    EXPECT_EQ(Rows("preiskwh")[4], "15.04.2021 " + std::to_string(readings[4].count) + " 0,3200");
    // Index 9 is 31 August, the reading on which the second change was entered.
    EXPECT_EQ(Rows("geaendert")[9], "31.08.2021 " + std::to_string(readings[9].count) + " kWh                 ");
    EXPECT_EQ(Rows("preiskwh")[13], "31.12.2021 " + std::to_string(readings[13].count) + " 0,3500");
    // Fourteen is the twelve entered readings plus the two price changes.
    EXPECT_EQ(recalcs, 14);
}
