// Renders the competition settings dialogs to PNG files in the current
// folder, for looking at their layout without a screen.

#include "control/ranglistenmodusform.h"
#include "control/sonderwertungsform.h"
#include "control/wettkampfdatenform.h"
#include "model/startliste.h"

#include <QApplication>
#include <QPixmap>

namespace {
void speichern(QWidget& fenster, const QString& datei) {
    fenster.show();
    QApplication::processEvents();
    fenster.grab().save(datei);
    fenster.hide();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    TSonderwertungsForm sonderwertungen;
    TSonderwertung s;
    SonderwertungenVorbelegen(s);
    s.SW1Anzeigen = true;
    s.SWDamen = true;
    sonderwertungen.FelderFuellen(s);
    speichern(sonderwertungen, QStringLiteral("sonderwertungen.png"));

    TRangListenModusForm modus;
    modus.ModusAnzeigen(1);
    speichern(modus, QStringLiteral("ranglistenmodus.png"));

    TWettkampfdatenForm protokoll;
    TWettkampfDaten w;
    w[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft 2026");
    w[TWettkampfDaten::Wettbewerb] = KurzText<>("Riesenslalom");
    w[TWettkampfDaten::KurssetzerDG1] = KurzText<>("Max Muster");
    w[TWettkampfDaten::Vorlauf2DG2] = KurzText<>("Eva Beispiel");
    protokoll.FelderFuellen(w);
    speichern(protokoll, QStringLiteral("protokolldaten.png"));
    return 0;
}
