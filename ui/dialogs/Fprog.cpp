/*
 * Shows how far a long transfer has come, as a bar with a status text. A caller runs Start with
 * the maximum, then SetProgress for each step, then Finish. Both SetProgress and Finish go through
 * ShowStep, but only SetProgress also serves events, which keeps the window painted while the
 * transfer loops.
 */
#include "ui/dialogs/Fprog.h"
#include "platform/Seams.h"
#include "platform/widgets/Progress.h"
#include "platform/widgets/StatusBar.h"
#include "ui/dialogs/Placement.h"
#include <QFont>

namespace {
struct KindTexts {
    const char* atZero;
    const char* between;
    const char* atMax;
};
// Indexed by the kind given to SetProgress, so the row order must match those numbers. A new row
// also needs the bound in ShowStep raised.
const KindTexts kTexts[4] = {
    {"Copia Listo ahora.....", "Copiando,por favor espere...", "Copia acabado Channel"},
    {"Carga Listo ahora .....", "carga ahora, espera por favor ...", "Acabado datos Cargando"},
    {"Carga Listo ahora .....", "cargar preestablecido desde el dispositivo, por favor ...",
     "Acabado de los datos de carga"},
    {"Iniciando .....", "Guardar scene actual dispositivo ...", "Acabado Guardar datos"},
};
}

TFProg::TFProg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("FProg");
    setWindowTitle("Progress Indicator Form");
    setFixedSize(499, 50);

    prb = new TAdvProgressBar(this, "prb");
    prb->setGeometry(0, 3, 513, 25);
    prb->setFont(QFont("Verdana"));
    for (int level = 1; level <= 3; ++level)
        prb->SetLevelColor(level, clLime);
    prb->SetLevelPercs(70, 90);
    prb->SetLevel2BackColor(clWhite);
    prb->SetLevel0EndColor(14811105);
    prb->SetShowBorder(true);
    prb->SetPosition(0);

    stb = new TStatusBar(this, "stb");
    stb->setGeometry(0, 50 - 19, 499, 19);
    // The texts go to the simple text; the line shows it.
    stb->SetSimplePanel(true);
}

void TFProg::Start(int max)
{
    // show() does nothing on a visible dialog; closing first makes it a fresh show that centres
    // the window again.
    if (isVisible())
        close();
    SetMax(max);
    SetProgress(0, 0);
    show();
}

void TFProg::SetProgress(int position, int kind)
{
    ShowStep(position, kind);
    // Other handlers can run during this wait, so the caller's state may have changed when it
    // returns.
    Seams::WaitAndProcessMessages(kStepWaitMs);
}

void TFProg::ShowStep(int position, int kind)
{
    prb->SetPosition(position);
    if (kind >= 0 && kind < 4) {
        // The text follows the position the bar holds, not the argument. With kind 1 and a maximum
        // of 40, 0 gives "Carga Listo ahora .....", 17 the middle text and 40 "Acabado datos
        // Cargando". Zero is tested first, so it wins even if the maximum is 0.
        const int at = prb->Position();
        const KindTexts& t = kTexts[kind];
        stb->SetSimpleText(QString::fromLatin1(at == 0 ? t.atZero : at == prb->Max() ? t.atMax : t.between));
    }
}

void TFProg::SetMax(int max) { prb->SetMax(max); }

void TFProg::Finish()
{
    // The dispatcher finishes the dialog from inside a receive handler: no events are
    // served here, so no later frame is framed before the rest of this one's read.
    ShowStep(0, 0);
    SetMax(100);
    close();
}

int TFProg::Position() const { return prb->Position(); }
int TFProg::Max() const { return prb->Max(); }
QString TFProg::StatusText() const { return stb->SimpleText(); }

void TFProg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFProg::FormShow()
{
    setWindowTitle("procesando");
    CentreOnOwner(this);
}
