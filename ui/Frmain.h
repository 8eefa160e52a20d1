#pragma once
// The main window: the console's surface, the link and discovery, and the
// window side that the console model calls.
#include <QMainWindow>

class QApplication;

class TFmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFmain(QWidget* parent = nullptr);
    ~TFmain() override;
};

extern TFmain* Fmain;

// The program entry: builds the application's windows and runs the loop.
int RunSaronel(QApplication& app);
