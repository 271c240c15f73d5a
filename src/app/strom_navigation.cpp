// Moving through the readings and showing the balance of the current one.
#include "app/strom.h"

#include "app/entry_tab.h"
#include "controls/tz_navigator.h"
#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/numbers.h"

#include <QAction>
#include <QLabel>

#include <cmath>

namespace pelumo {

void TStrom::BtnAnfangClick()
{
    TzNavigator1->BtnClick(TNavigateBtn::nbFirst);
    UpdateNavigation();
}

void TStrom::BtnZurueckClick()
{
    TzNavigator1->BtnClick(TNavigateBtn::nbPrior);
    UpdateNavigation();
}

void TStrom::BtnVorClick()
{
    TzNavigator1->BtnClick(TNavigateBtn::nbNext);
    UpdateNavigation();
}

void TStrom::BtnEndeClick()
{
    TzNavigator1->BtnClick(TNavigateBtn::nbLast);
    UpdateNavigation();
}

void TStrom::UpdateNavigation()
{
    CopyNavigatorStates();
    ZeigeSaldo();
}

// The toolbar follows the navigator, whoever moved the table (the list, a dialog).
void TStrom::CopyNavigatorStates()
{
    BtnAnfang->setEnabled(TzNavigator1->ButtonEnabled(TNavigateBtn::nbFirst));
    BtnZurueck->setEnabled(TzNavigator1->ButtonEnabled(TNavigateBtn::nbPrior));
    BtnVor->setEnabled(TzNavigator1->ButtonEnabled(TNavigateBtn::nbNext));
    BtnEnde->setEnabled(TzNavigator1->ButtonEnabled(TNavigateBtn::nbLast));
}

// The balance of the current reading: what was paid minus what it cost. A balance that
// shows as 0,00 is a refund of nothing, not a back-payment.
void TStrom::ZeigeSaldo()
{
    if (!StromDBF.Active()) {
        StatusPanel1->clear();
        return;
    }
    namespace field = bookkeeping::field;
    const double balance = StromDBF.GetRealField(field::kBezahlt) - StromDBF.GetRealField(field::kBetragG);
    double shown = std::round(balance * 100.0) / 100.0;
    if (shown == 0.0)
        shown = 0.0;   // no "-0,00"
    EingabeFelder->showBalance(QString::fromStdString(xbase::NumberToText(shown, 1, 2)), shown < 0.0);
    const int number = StromDBF.FieldNumber(field::kAbleseNr);
    StatusPanel1->setText(QString::fromStdString(StromDBF.SField(number)) + QStringLiteral(" / ") +
                          QString::number(StromDBF.RecCount()));
}

} // namespace pelumo
