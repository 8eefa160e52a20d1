#pragma once
// The progress dialog of the long transfers (channel copy, file loads, scene recall and
// save): a level bar and a status line whose text follows the transfer and the bar.
#include <QDialog>

class TAdvProgressBar;
class TStatusBar;

class TFProg : public QDialog {
    Q_OBJECT
public:
    explicit TFProg(QWidget* owner);

    void Start(int max);
    // kind: 0 channel copy, 1 loading a file, 2 recalling a memory, 3 saving to a memory;
    // any other kind leaves the text as it was.
    void SetProgress(int position, int kind);
    void SetMax(int max);
    void Finish();

    int Position() const;
    int Max() const;
    QString StatusText() const;

    // The bound of the wait for the next event in SetProgress: the transfer goes on
    // even when nothing arrives.
    static constexpr int kStepWaitMs = 10;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void ShowStep(int position, int kind);   // bar and text, without serving events
    TAdvProgressBar* prb;
    TStatusBar* stb;
};
