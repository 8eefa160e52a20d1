#pragma once
// The modal notice that the sample rates of editor and console differ.
#include <QDialog>

class TLabel;
class TCnButton;

class TScenceNoting : public QDialog {
    Q_OBJECT
public:
    explicit TScenceNoting(QWidget* owner);
    void CnButton1Click();

    TLabel* noteLB;
    TCnButton* CnButton1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
};
