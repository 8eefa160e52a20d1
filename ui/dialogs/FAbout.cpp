/*
 * Builds a small fixed-size About dialog and fills it from the edition data. The constructor
 * creates the panel, picture, labels and logo list, then calls FormCreate, which loads the
 * edition's logo and texts into them. FormCreate then hides the product, version and web address
 * labels, so what stays in view is the logo, the editor's name and one version line. The
 * constructor places the dialog last.
 */
#include "ui/dialogs/FAbout.h"
#include "controls/UnlURLLabel.h"
#include "platform/widgets/Widgets.h"
#include "ui/Lcopyright.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <initializer_list>

TfmAbout::TfmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName("fmAbout");
    setWindowTitle("Saronel");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(354, 162);

    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetBevelOuter(TBevel::bvRaised);
    Panel1->SetBounds(8, 8, 338, 146);

    aboutImg = new TImage(Panel1, "aboutImg");
    aboutImg->SetBounds(12, 33, 80, 80);
    aboutImg->SetCenter(true);
    aboutImg->SetStretch(true);
    aboutImg->setAttribute(Qt::WA_TranslucentBackground);
    // The picture stored with the form, until the edition's logo replaces it.
    aboutImg->SetPicture(Edition::DrawLogo(Edition::kBuildRow));

    ProductName = new TLabel(Panel1, "ProductName");
    ProductName->SetCaption("Product Name");
    ProductName->SetBounds(108, 14, 80, 16);
    lbpro = new TLabel(Panel1, "lbpro");
    lbpro->SetBounds(192, 14, 140, 16);
    Version = new TLabel(Panel1, "Version");
    Version->SetCaption("Version");
    Version->SetBounds(108, 34, 80, 16);
    lbv = new TLabel(Panel1, "lbv");
    lbv->SetBounds(192, 34, 140, 16);
    StaticText1 = new TStaticText(Panel1, "StaticText1");
    StaticText1->SetCaption("Editor");
    StaticText1->SetBounds(108, 58, 190, 18);
    compLabel = new TLabel(Panel1, "compLabel");
    compLabel->SetBounds(108, 82, 190, 16);
    netul = new TUnlURLLabel(Panel1, "netul");
    netul->SetBounds(108, 106, 220, 16);
    netul->OnClick = [this](QObject* s) { netulClick(s); };

    // Must be filled before FormCreate, which hands this list to the edition as the source of the
    // logo.
    logimglist = new TImageList(this, "logimglist", Edition::kLogoSize, Edition::kLogoSize);
    Edition::FillLogoList(*logimglist);

    FormCreate();
    // Centres on the owner's screen, or on the primary one without an owner. For 354 by 162,
    // rect().center() is (176, 80), taken off the screen's centre to get the top left corner.
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfmAbout::FormCreate()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(pal);

    LCopyRight edition(Edition::kBuildRow);
    edition.Load(logimglist, aboutImg);
    lbpro->SetCaption(edition.ProductTitle());
    lbv->SetCaption(edition.Version());
    compLabel->SetCaption(edition.Company());
    netul->SetURL(edition.WebAddress());
    const QString version = edition.Version();

    for (TControl* c : std::initializer_list<TControl*>{lbpro, netul, ProductName, lbv, Version})
        c->SetVisible(false);
    // The shift is relative, from 108 to 138, so a second FormCreate call would move both labels
    // another 30.
    StaticText1->SetLeft(StaticText1->Left() + 30);
    compLabel->SetLeft(compLabel->Left() + 30);
    StaticText1->SetCaption("Tessaly Editor");
    // Replaces the company name set above: this label now carries the version, because lbv is
    // hidden.
    compLabel->SetCaption(QString("Version") + version);
    setWindowIcon(QApplication::windowIcon());
}

void TfmAbout::netulClick(QObject*)
{
    // The label opens its address after this handler: the address is what it shows.
    netul->SetURL(netul->Caption());
}

void TfmAbout::btnOKClick(QObject*)
{
    close();
}
