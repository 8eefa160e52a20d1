#include "ui/Frmain.h"
#include "console/Discovery.h"
#include "console/Dispatcher.h"
#include "console/Framer.h"
#include "console/Lxover.h"
#include "console/NetClient.h"
#include "controls/LFFt.h"
#include "controls/LMyLed.h"
#include "platform/Seams.h"
#include "platform/SerialPorts.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "platform/widgets/Widgets.h"
#include "ui/Application.h"
#include "ui/FrmainLayout.h"
#include "ui/Lconvert.h"
#include "ui/Lcopyright.h"
#include "ui/Sync.h"
#include "ui/curves/CurveRendering.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/XChangeNoteForm.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <exception>

TFmain* Fmain = nullptr;

namespace {
// These are the parameters with a step of 10 ms in the effect table: type 3 parameter 0, type 4
// parameters 0 and 1, type 8 parameter 5, type 9 parameters 5 and 6, once for each of the prefixes
// up1 and up2. The two lists have to change together.
const char* const kWidenedUpDowns[] = {
    "up1_type3_par0", "up1_type4_par0", "up1_type4_par1", "up1_type8_par5", "up1_type9_par5", "up1_type9_par6",
    "up2_type3_par0", "up2_type4_par0", "up2_type4_par1", "up2_type8_par5", "up2_type9_par5", "up2_type9_par6",
};
}

// Handed out by reference so that a caller can change the settings. That has to happen before the
// window is built, because the constructor passes them to LDiscovery.
DiscoveryConfig& TFmain::DiscoverySettings()
{
    static DiscoveryConfig settings;
    return settings;
}

int& TFmain::ConsoleTcpPort()
{
    static int port = 5000;
    return port;
}

TFmain::TFmain(QWidget* parent)
    : QMainWindow(parent), m_components(std::make_unique<TComponentIndex>())
{
    // The model looks its plots up through this reference while the window is still
    // being built, so it must be valid from here on.
    Fmain = this;
    setObjectName("Fmain");
    setWindowTitle("Quenby");
    // The screen the window opens on, known before its controls are built: each new
    // control asks for it (fonts, metrics), which otherwise means a search of the screens
    // by the window's place for every one of the thousands of controls.
    if (!parent)
        setScreen(QGuiApplication::primaryScreen());

    // The non-visual components the form owns.
    m_port = new TComPort(this);
    m_port->setObjectName("m_port");
    ClientSocket1 = new TClientSocket(this);
    ClientSocket1->setObjectName("ClientSocket1");
    ClientSocket2 = new TClientSocket(this);
    ClientSocket2->setObjectName("ClientSocket2");
    polltimer = new TTimer(this, "polltimer");
    polltimer->SetInterval(1000);
    polltimer->SetEnabled(false);
    IPSearchTimer = new TTimer(this, "IPSearchTimer");
    IPSearchTimer->SetInterval(1000);
    IPSearchTimer->SetEnabled(false);
    m_discovery = new LDiscovery(DiscoverySettings(), this);

    // The controls, as the form resource streams them, then the name index.
    BuildWindow();
    m_components->AddTree(this);
    BindEvents();
    BindStripHandlers();
    BindSystemHandlers();
    BindEqHandlers();
    BindEqPlotHandlers();
    BindDynamicsHandlers();
    BindGeqHandlers();
    BindEffectHandlers();
    BindAuxHandlers();
    BindMemoryHandlers();
    BindNameHandlers();

    m_framer = std::make_unique<LFramer>([this](const QByteArray& f) { DispatchFrame(f); }, m_dumpLength);
    m_sync = std::make_unique<LSync>(*this);

    // The window's own state; some delay-time up-downs reach 1200 ms.
    m_btnDownTime = -1;
    m_btnUpTime = 0;
    m_serialPorts.clear();
    m_probedIps.clear();
    m_deviceList.clear();
    m_dumpLength = FullState::Length;
    for (const char* name : kWidenedUpDowns)
        if (auto* ud = Find<TUpDown>(name))
            ud->SetMax(120);
    m_systemPageGuard = 0;
    m_dragPoint = -1;
    m_eqMouseHeld = 0;

    // The console model finds its plots on the built window.
    m_xover = new LXover(this);
    m_dispatcher = std::make_unique<LDispatcher>(*m_xover, *this);

    // The status lamp, the status text, the dynamics lamps and the progress bar.
    if (auto* stp = Find<TPanel>("stp")) {
        m_statusLed = new LMyLed(stp, 0x00FF00, 0x005500);
        m_statusLed->SetLedHeight(15);
        m_statusLed->SetLedWidth(30);
    }
    if (auto* bar = Find<TStatusBar>("stBar")) {
        m_statusText = new QLabel(bar);
        m_statusText->setObjectName("m_statusText");
        m_statusText->setAlignment(Qt::AlignCenter);
        m_statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_statusText->setFont(QFont("Arial"));
        m_statusText->show();

        m_progress = new TAdvProgress(bar, "m_progress");
        m_progress->SetColor(0x29180C);
        m_progress->SetBarColor(clRed);
        m_progress->SetMin(0);
        m_progress->SetMax(50);
        m_progress->SetPosition(0);
        m_progress->SetVisible(true);
        PlaceStatusBarExtras();
        bar->OnResize = [this] { PlaceStatusBarExtras(); };
    }
    if (auto* cmp = Find<TPanel>("cmpanel")) {
        m_compLed = new LMyLed(cmp, 0x00FF00, 0x005500);
        m_compLed->SetLedTop(1);
        m_compLed->SetLedHeight(15);
        m_compLed->SetLedWidth(cmp->width());
        m_compLed->SetLedShape(TShapeType::stRectangle);
    }
    if (auto* gp = Find<TPanel>("gpanel")) {
        m_gateLed = new LMyLed(gp, 0x00FF00, 0x005500);
        m_gateLed->SetLedTop(1);
        m_gateLed->SetLedHeight(15);
        m_gateLed->SetLedWidth(gp->width());
        m_gateLed->SetLedShape(TShapeType::stRectangle);
    }
    resize(FmainLayout::kWideWidth, FmainLayout::kCreateHeight);
}

TFmain::~TFmain()
{
    FormDestroy();
    // Cleared only if it still points here, so destroying one window cannot wipe the pointer to
    // another built after it.
    if (Fmain == this)
        Fmain = nullptr;
}

// Runs from the constructor and from each resize of the status bar. Either extra may be missing,
// so each is tested by itself.
void TFmain::PlaceStatusBarExtras()
{
    auto* bar = Find<TStatusBar>("stBar");
    if (!bar)
        return;
    // Panel 3 exists only with at least four panels. The height is kept at 1 or more: a bar 2 high
    // would otherwise give 0.
    if (m_statusText && bar->PanelCount() > 3)
        m_statusText->setGeometry(bar->PanelLeft(3), 1, bar->Panels(3)->Width(), qMax(1, bar->height() - 2));
    if (m_progress) {
        // The progress bar starts 7 to the left of panel 7, or at the left edge when the bar has
        // fewer than eight panels.
        const int left = bar->PanelCount() > 7 ? bar->PanelLeft(7) - 7 : 0;
        m_progress->SetBounds(left, 1, 350, qMax(1, bar->height() - 3));
    }
}

// Second stage of start-up, run after the dialogs exist and before the window is shown. The
// controls are looked up by name, and a missing one is skipped.
void TFmain::FormCreate()
{
    setWindowIcon(QApplication::windowIcon());
    // Replaces the name that RunSaronel set at the start of the program.
    qApp->setApplicationName(Edition::ApplicationTitle());
    m_deviceReady = 0;
    PrepareChannelNameEdits();
    if (auto* item = Find<TMenuItem>("btncon"))
        item->SetVisible(false);
    m_geqDragging = 0;
    m_selectAllToggle = 0;
    ConfigureSerialPorts();
    if (auto* inpg = Find<TPageControl>("Inpg")) {
        inpg->SetTabWidth(1);
        inpg->SetTabHeight(1);
    }
    if (auto* plot = Find<LFFt>("LFFt1"))
        plot->SetPlotTitle("   ");
    // The slider names must run on without a gap: the loop ends at the first missing number and
    // leaves any later slider as it was.
    for (int n = 1; n <= 15; ++n) {
        auto* sd = Find<TiSlider>(QString("bus_sd%1").arg(n));
        if (!sd)
            break;
        sd->SetMax(42);
        sd->SetPosition(20);
    }
    if (auto* plot = Find<LFFt>("Gft"))
        plot->SetPlotTitle(" ");
    polltimer->SetEnabled(false);
    if (auto* nb = Find<TNotebook>("nbook"))
        nb->SetPageIndex(0);
    ResetEffectPages();
    if (auto* bar = Find<TStatusBar>("stBar"); bar && bar->PanelCount() > 5)
        bar->Panels(5)->SetText(QString("Monitor Resolution:%1*%2").arg(FmainLayout::kWideWidth).arg(FmainLayout::kShowHeight));
    StartDiscovery();
    PrepareGeqAssignSpin();
}

// Last stage of start-up, called by RunSaronel after show() to set the first channel, the pages,
// the final size and the search timer.
void TFmain::FormShow()
{
    ShowBranding();
    if (m_xover)
        m_xover->SelectChannel(0);
    // The model counts channels from 0 and the text from 1, so channel 0 reads CH1.
    if (m_statusText)
        m_statusText->setText("CH1");
    auto page = [this](const char* name, int index) {
        if (auto* pc = Find<TPageControl>(name))
            pc->SetActivePageIndex(index);
    };
    page("auxpg", 0);
    page("Inpg", 0);
    page("tagpg", 0);
    // Page 1 is in front only while the window is sized and moved; eqpg is set back to page 0
    // further down.
    page("eqpg", 1);
    page("effectpg", 0);
    if (m_sync) {
        m_sync->ResetEffectEditColors(0, 0);
        m_sync->ResetEffectEditColors(1, 0);
    }
    resize(FmainLayout::kWideWidth, FmainLayout::kShowHeight);
    if (auto* p = Find<TPanel>("aLeftPanel"))
        p->SetWidth(FmainLayout::kDevicePanelWidth);
    if (auto* p = Find<TPanel>("rightPanel"))
        p->SetWidth(FmainLayout::kRightPanelWidth);
    // Needs the final size, so it follows the resize. On a free area of 1920 by 1080 at 0,0, a
    // window of 1000 by 700 goes to 959 - 499 = 460 and 539 - 349 = 190.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    page("eqpg", 0);
    if (m_sync)
        m_sync->ShowSelectedChannel(0);
    if (auto* sheet = Find<TTabSheet>("zorvoSheet"))
        sheet->SetTabVisible(false);
    ShowChannelNames();
    // Created only if there is none, so a second FormShow keeps the client that FormDestroy will
    // delete.
    if (!m_probeClient)
        m_probeClient = new NetClient(ClientSocket2);
    IPSearchTimer->SetEnabled(true);
    EnableDeviceUi(true);
    SetMultiLineCaptions();
    ApplyUiTexts();
}

// Stops activity but frees nothing: the model and the controls stay usable until FormDestroy.
void TFmain::FormClose()
{
    m_dragPoint = -1;
    // The timer goes first, so that no search tick can run once the threads and links are down.
    IPSearchTimer->SetEnabled(false);
    StopWorkerThreads();
    CloseAllLinks();
}

void TFmain::FormDestroy()
{
    // Safe to run twice: the second run finds everything already freed.
    if (m_destroyed)
        return;
    // Set before the work starts, so a run that is cut short by an exception is not repeated.
    m_destroyed = true;
    // The file name without its folder: /opt/app/saronel gives saronel.
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    try {
        // Repeats the steps of FormClose, because an exception during start-up destroys the window
        // without a close event.
        StopWorkerThreads();
        CloseAllLinks();
        // Timers stop before the model goes, so no tick can reach a freed model.
        polltimer->SetEnabled(false);
        IPSearchTimer->SetEnabled(false);
        m_deviceReady = 0;
        // The dispatcher holds on to the model, so it goes first. DispatchFrame finds the null
        // pointer and drops any frame that still arrives.
        m_dispatcher.reset();
        delete m_xover;
        m_xover = nullptr;
        m_curves.reset();
        delete m_statusLed;
        m_statusLed = nullptr;
        delete m_gateLed;
        m_gateLed = nullptr;
        delete m_compLed;
        m_compLed = nullptr;
        // The handler captures this window, and the bar, as its child, outlives this function.
        // Left in place, a late resize would call into a window that is being destroyed.
        if (auto* bar = Find<TStatusBar>("stBar"))
            bar->OnResize = nullptr;
        // Deleting a child widget takes it off its parent's list, so the bar will not delete it a
        // second time.
        delete m_statusText;
        m_statusText = nullptr;
        delete m_progress;
        m_progress = nullptr;
        delete m_probeClient;
        m_probeClient = nullptr;
    } catch (...) {
        // A failed step must not leave the other copies of the program running, and the
        // destructor that runs this must not throw: the program ends here either way.
    }
    Lconvert::EndProcess(exeName);
}

void TFmain::ConfigureSerialPort(TComPort* port)
{
    if (!port)
        return;
    port->SetInputBufferSize(512);
    port->SetOutputBufferSize(512);
    TComPort::Timeouts t;
    t.ReadInterval = 1;
    t.ReadTotalMultiplier = -1;
    t.ReadTotalConstant = -1;
    port->SetTimeouts(t);
    port->SetFlowControl(TComPort::FlowControl::None);
    // With 8 data bits, no parity and one stop bit, a byte takes 10 bits on the line, so 19200
    // baud carries 1920 bytes a second and 512 bytes of input buffer hold about 0.27 seconds.
    port->SetBaudRate(19200);
    port->SetDataBits(8);
    port->SetParity(TComPort::Parity::None);
    port->SetStopBits(1);
    port->SetTriggersOnRxChar(true);
}

void TFmain::ConfigureSerialPorts()
{
    ConfigureSerialPort(m_port);
    // The probe port lives in the prober's thread, which applies the same settings.
}

// Called by both FormClose and FormDestroy, so a normal exit comes through here twice.
void TFmain::StopWorkerThreads()
{
    if (m_discovery)
        m_discovery->StopWorkerThreads();
}

void TFmain::closeEvent(QCloseEvent* e)
{
    FormClose();
    // The close is accepted without a question. By default Qt then ends the event loop when the
    // last visible window has closed, which returns control to RunSaronel.
    e->accept();
}

void TFmain::OnReceiveByte(uint8_t b)
{
    m_framer->OnReceiveByte(b);
}

void TFmain::OnReceiveBytes(const uint8_t* data, int count)
{
    m_framer->OnReceiveBytes(data, count, [this] { return ReceiveEnabled && !m_destroyed; });
}

void TFmain::DispatchFrame(const QByteArray& frame)
{
    // Null until the constructor has built the model, and again once FormDestroy has begun to free
    // things; a frame is dropped at those times.
    if (m_dispatcher)
        m_dispatcher->DispatchFrame(frame);
}

namespace {
// Closes the window once the application's loop runs, not from inside a start-up step that
// serves events itself.
void CloseInLoop(QPointer<QWidget> w)
{
    if (!w)
        return;
    if (QThread::currentThread()->loopLevel() > 0)
        w->close();
    else
        QTimer::singleShot(0, qApp, [w] { CloseInLoop(w); });
}
}   // namespace

void ReportFirstPaint(QWidget* window, const char* line)
{
    // Once the window's first paint has gone through (every child painted with it), the
    // line is written and the window closed.
    class FirstPaint : public QObject {
    public:
        FirstPaint(QWidget* w, const char* text) : QObject(w), m_window(w), m_text(text) { w->installEventFilter(this); }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == m_window && e->type() == QEvent::Paint && !m_seen) {
                m_seen = true;
                QPointer<QWidget> w(m_window);
                const char* text = m_text;
                QTimer::singleShot(0, qApp, [w, text] {
                    std::fputs(text, stdout);
                    std::fputs("\n", stdout);
                    std::fflush(stdout);
                    CloseInLoop(w);
                });
            }
            return false;
        }

    private:
        QWidget* m_window;
        const char* m_text;
        bool m_seen = false;
    };
    new FirstPaint(window, line);
}

int RunSaronel(TApplication& app)
{
    app.setApplicationName("Saronel");
    Seams::Hooks hooks = Seams::Current();
    if (!hooks.messageBox)
        hooks.messageBox = [](const QString& text, const QString& caption, Seams::Buttons buttons) {
            if (buttons == Seams::Buttons::YesNo)
                return QMessageBox::question(nullptr, caption, text) == QMessageBox::Yes ? Seams::Answer::Yes
                                                                                           : Seams::Answer::No;
            QMessageBox::information(nullptr, caption, text);
            return Seams::Answer::Ok;
        };
    if (!hooks.fileDialog)
        hooks.fileDialog = RunFileDialog;
    Seams::Install(hooks);
    // Start-up measurement (bench/bench_startup): close the window as soon as it is shown,
    // saying so on the standard output, and keep discovery on loopback so that a measured
    // run sends nothing onto the network.
    const bool quitAfterShow = qEnvironmentVariableIntValue("SARONEL_QUIT_AFTER_SHOW") == 1;
    // The same, but the window closes after its first paint, reported as "saronel: painted".
    const bool quitAfterPaint = !quitAfterShow && qEnvironmentVariableIntValue("SARONEL_QUIT_AFTER_PAINT") == 1;
    if (quitAfterShow || quitAfterPaint) {
        DiscoveryConfig& d = TFmain::DiscoverySettings();
        d.broadcastAddress = d.bindAddress = QStringLiteral("127.0.0.1");
        d.requestBindPort = d.moduleBindPort = 0;
        d.requestDestPort = d.moduleDestPort = 9;
    }
    // The window outlives the try block: its destroy steps run on both paths, after the
    // exception has been shown (the last of them ends the program).
    std::unique_ptr<TFmain> window;
    app.SetCatchExceptions(true);
    try {
        window = std::make_unique<TFmain>();
        window->CreateDialogs();
        XChangeNote = new TXChangeNote(window.get());
        window->FormCreate();
        if (quitAfterPaint)
            ReportFirstPaint(window.get(), "saronel: painted");
        window->show();
        window->FormShow();
        if (quitAfterShow) {
            QPointer<TFmain> shown(window.get());
            QTimer::singleShot(0, &app, [shown] {
                std::fputs("saronel: shown\n", stdout);
                std::fflush(stdout);
                if (shown)
                    shown->close();
            });
        }
        // An exception that an event handler raised during start-up ends the program
        // before the loop runs.
        if (std::exception_ptr caught = app.TakeException())
            std::rethrow_exception(caught);
        app.exec();
        if (std::exception_ptr caught = app.TakeException())
            std::rethrow_exception(caught);
    } catch (const std::exception& e) {
        app.SetCatchExceptions(false);
        Seams::MessageBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        app.SetCatchExceptions(false);
        Seams::MessageBox(QString());
    }
    app.SetCatchExceptions(false);
    window.reset();
    // The program ends normally whatever the loop or a handler reported.
    return 0;
}
