#pragma once
// The borderless warning that the console has been disconnected.
#include <QDialog>

class TLabel;
class TButton;
class TGroupBox;
class QLabel;

class TFNote : public QDialog {
    Q_OBJECT
public:
    explicit TFNote(QWidget* owner);
    void Button1Click();

    TGroupBox* box;
    QLabel* picture;
    TLabel* Label1;
    TButton* Button1;

protected:
    void showEvent(QShowEvent* e) override;
};
