#pragma once
// The About box: the edition's logo, the editor's name and its version. It is created
// for each showing and freed when it closes.
#include <QDialog>

class TPanel;
class TLabel;
class TStaticText;
class TImage;
class TImageList;
class TUnlURLLabel;

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* owner = nullptr);

    void FormCreate();
    void FormShow() {}
    void netulClick(QObject* Sender);
    void btnOKClick(QObject* Sender);

    TPanel* Panel1 = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    TLabel* lbpro = nullptr;
    TLabel* lbv = nullptr;
    TLabel* compLabel = nullptr;
    TUnlURLLabel* netul = nullptr;
    TImage* aboutImg = nullptr;
    TStaticText* StaticText1 = nullptr;
    TImageList* logimglist = nullptr;
};
