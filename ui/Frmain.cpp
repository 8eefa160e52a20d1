#include "ui/Frmain.h"
#include <QApplication>

TFmain* Fmain = nullptr;

TFmain::TFmain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Fmain");
    setWindowTitle("Quenby");
    resize(1225, 741);
}

TFmain::~TFmain() = default;

int RunSaronel(QApplication& app)
{
    app.setApplicationName("Saronel");
    TFmain window;
    Fmain = &window;
    window.show();
    int rc = app.exec();
    Fmain = nullptr;
    return rc;
}
