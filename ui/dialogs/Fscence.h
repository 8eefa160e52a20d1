#pragma once
// The notice that the console was reset, changed its scene or changed its sample rate;
// its Update button asks the console for its whole state again.
#include <QDialog>
#include <functional>

class TLabel;
class TButton;

class TFScence : public QDialog {
    Q_OBJECT
public:
    explicit TFScence(QWidget* owner);

    // kind: 0 reset to defaults, 1 scene changed, 2 sample rate changed.
    void ShowNotice(int kind);
    void ShowUpdateButtons(bool visible);
    void btnupdateClick();
    void btnExitClick();

    // What the Update button runs (the main window's full-state request).
    std::function<void()> OnUpdate;

    TLabel* noteLb;
    TLabel* notlb;
    TButton* btnupdate;
    TButton* btnExit;
    TButton* btnOK;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
};
