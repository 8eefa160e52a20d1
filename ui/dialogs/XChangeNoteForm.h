#pragma once
// The rename dialog: one channel's name is typed here (letters and digits, at most 9)
// and stored with Enter, or the channel's default name is restored with the button;
// either way the name file is written at once and the dialog hides. It is created once
// and shown again for every rename; closing it with the title-bar button changes nothing.
#include <QDialog>

class TFmain;
class TLabel;
class TEdit;
class TButton;
class QFrame;

class TXChangeNote : public QDialog {
    Q_OBJECT
public:
    // The main window whose names it edits (the program's main window when none is given).
    explicit TXChangeNote(TFmain* main = nullptr);
    ~TXChangeNote() override;

    // The channel index (0-44) whose name is edited. Changing it while the dialog shows
    // refreshes the edit, so Enter can never store one channel's text under another.
    void SetChannel(int n);
    int Channel() const { return m_channel; }

    void FormCreate();
    void FormShow();
    void edInputKeyPress(QObject* Sender, char& Key);
    void btnDefaultClick(QObject* Sender);

    QFrame* Bevel1 = nullptr;
    TLabel* titleLB = nullptr;
    QFrame* Bevel2 = nullptr;
    TLabel* titleName = nullptr;
    TEdit* edInput = nullptr;
    TButton* btnDefault = nullptr;

    int m_channel = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ShowChannelText();
    TFmain* m_main;
};

// The program's rename dialog (created at start-up, or by the main window when it first needs it).
extern TXChangeNote* XChangeNote;
