// The containers, strips and control families of the main window, as the form
// resource streams them. Families are built from tables, never a block per control.
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include <QStatusBar>

void TFmain::BuildWindow()
{
    auto* client = new QWidget(this);
    client->setObjectName("FmainClient");
    setCentralWidget(client);

    // Main menu: File (Exit), View (StatusBar), the connect item, Help (About).
    auto* menu = new TMainMenu(this, "MainMenu1");
    setMenuBar(menu);
    auto* file = new TMenuItem(this, "File1", "File");
    file->Add(new TMenuItem(this, "Exit1", "Exit"));
    auto* view = new TMenuItem(this, "View1", "View");
    auto* statusItem = new TMenuItem(this, "StatusBar1", "StatusBar");
    statusItem->SetChecked(true);
    view->Add(statusItem);
    auto* help = new TMenuItem(this, "Help1", "Help");
    help->Add(new TMenuItem(this, "AboutSaronel1", "About"));
    menu->Add(file);
    menu->Add(view);
    menu->Add(new TMenuItem(this, "btncon", "Conectado"));
    menu->Add(help);

    // Left edge: the device panel and the discovery log.
    auto* left = new TPanel(client, "aLeftPanel");
    left->SetBounds(0, 0, 201, 660);
    auto* dev = new TPanel(left, "devPanel");
    dev->SetBounds(4, 24, 193, 90);
    dev->SetEnabled(false);
    auto* type = new TLabel(dev, "concTypeLb");
    type->SetBounds(6, 6, 180, 18);
    auto* ip = new TLabel(dev, "ipLabel");
    ip->SetBounds(6, 28, 180, 18);
    auto* connect = new TButton(dev, "connectButton");
    connect->SetCaption("Connect");
    connect->SetBounds(6, 54, 180, 28);
    auto* devLb = new TLabel(left, "devLB");
    devLb->SetBounds(6, 4, 190, 18);
    auto* refresh = new TButton(left, "refleshBtn");
    refresh->SetCaption("Reflesh");
    refresh->SetBounds(4, 120, 193, 28);
    auto* lineM = new TMemo(left, "lineM");
    lineM->SetMaxLines(500);
    lineM->SetReadOnly(true);
    lineM->SetBounds(4, 154, 193, 500);

    // Centre: input buttons with the link lamp, the editor notebook, the strips.
    auto* up = new TPanel(client, "upPanel");
    up->SetBounds(201, 0, 680, 660);
    auto* leftUp = new TPanel(up, "leftUpPanel");
    leftUp->SetBounds(0, 0, 680, 660);
    auto* dgtop = new TPanel(leftUp, "dgtopPanel");
    dgtop->SetBounds(0, 0, 680, 60);
    auto* tagpg = new TPageControl(dgtop, "tagpg");
    tagpg->SetBounds(0, 0, 600, 60);
    tagpg->AddPage("tagSheet1", "CH1-12");
    tagpg->AddPage("tagSheet2", "CH13-24");
    auto* stp = new TPanel(dgtop, "stp");
    stp->SetBounds(604, 18, 40, 24);
    auto* nbook = new TNotebook(leftUp, "nbook");
    nbook->SetBounds(0, 60, 680, 330);
    for (const char* caption : {"NBEQ", "NBEffects", "AuxBus", "NBGEQ96K", "NBGEQ48K", "NBSystem"})
        nbook->AddPage(caption);
    auto* mo = new TMemo(nbook->Page(0), "mo");
    mo->SetMaxLines(100);
    mo->SetVisible(false);
    auto* bot = new TPanel(leftUp, "botPanel");
    bot->SetBounds(0, 390, 680, 270);

    // Right edge: SUB and MAIN strips, the aux strips with the event log.
    auto* right = new TPanel(client, "rightPanel");
    right->SetBounds(881, 0, 344, 660);
    auto* auxPanel = new TPanel(right, "AuxPanel");
    auxPanel->SetBounds(0, 0, 344, 330);
    auto* auxpg = new TPageControl(auxPanel, "auxpg");
    auxpg->SetBounds(0, 0, 344, 330);
    for (int i = 0; i < 5; ++i)
        auxpg->AddPage(QString("auxSheet%1").arg(i + 1), QString());
    auto* mcb = new TMemo(auxpg->Pages(4), "mcb");
    mcb->SetMaxLines(100);
    mcb->SetReadOnly(true);
    mcb->SetBounds(0, 0, 340, 300);

    // Status bar: 8 panels.
    auto* bar = new TStatusBar(this, "stBar");
    for (int w : {50, 50, 50, 90, 5, 240, 185, 50})
        bar->AddPanel(w);
    bar->Panels(0)->SetText("Status");
    bar->Panels(2)->SetText("CH");
    // The class library's bar sits in the window's own status area, filling it.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(bar, 1);

    BuildPages();
}
