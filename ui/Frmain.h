#pragma once
// The main window: the console's surface, the link and discovery, and the window
// side that the console model calls. The class is split over several files by role:
//   Frmain.cpp           construction, create/show/close/destroy, the program entry
//   Frmain_side.cpp      the window side of the console model (dispatcher actions, routing to LSync)
//   Frmain_layout.cpp    the containers, strips and control families of the window
//   Frmain_pages.cpp     the controls of the editor pages (EQ, dynamics, effects, aux, GEQ, system)
//   Frmain_nav.cpp       page helpers and navigation handlers
//   Frmain_link.cpp      connection, keep-alive and link loss
//   Frmain_discovery.cpp the main-thread side of console discovery
#include "console/Discovery.h"
#include "console/WindowSide.h"
#include "console/Selectors.h"
#include "console/WireBlocks.h"
#include "platform/widgets/ComponentIndex.h"
#include "platform/widgets/Components.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include "ui/Sync.h"
#include <QByteArray>
#include <QMainWindow>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <memory>

class QApplication;
class Client;
class LXover;
class LFramer;
class LDispatcher;
class LDiscovery;
class LSync;
class LMyLed;
class LCurveRendering;
class TComPort;
class TClientSocket;
class TCnButton;
class TiSlider;
class TMemo;
class TPanel;
class TLabel;
class TButton;
class TStatusBar;
class TMenuItem;
class TMainMenu;
class TPageControl;
class TNotebook;
class TAdvProgress;
class QLabel;
class QCloseEvent;

class TFmain : public QMainWindow, public LWindowSide {
    Q_OBJECT
public:
    explicit TFmain(QWidget* parent = nullptr);
    ~TFmain() override;

    // --- start-up and shutdown
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void ConfigureSerialPort(TComPort* port);
    void ConfigureSerialPorts();
    void StopWorkerThreads();
    // The status text and the progress bar take their height from the status bar's own
    // (less 2 and less 3), once it is laid out and whenever it changes.
    void PlaceStatusBarExtras();

    // The discovery settings every new window starts with (the product's own by default;
    // tests point them at loopback so that nothing is broadcast).
    static DiscoveryConfig& DiscoverySettings();
    // The TCP port of the console's link (5000; tests use their fixture's port).
    static int& ConsoleTcpPort();

    bool IsAlive() const { return !m_destroyed; }
    LSync* Sync() const { return m_sync.get(); }

    // --- finding controls by name (one index for the whole window)
    TComponentIndex& Components() { return *m_components; }
    template <class T> T* Find(const QString& name) const { return m_components->Find<T>(name); }

    // --- the window side of the console model
    void LogEvent(const QString& line) override;
    void LogAck(const QString& line) override;
    void LogDiscovery(const QString& line) override;
    void CreateDisplayHelper() override;
    void FreeDisplayHelper() override;
    bool FindEqPlots() override;
    void CreateChannelCurves() override;
    void CreateScratchCurve() override;
    void RefreshAfterLoad() override;
    void ShowSoloColours(int ch) override;
    void ShowInputButtons(int ch) override;
    void ShowMuteAndFader(int ch) override;
    void MoveFader(int ch, int position) override;
    void ShowLinkColours(int ch) override;
    void ShowDelayAndPolarity(int ch) override;
    void ShowPan(int ch) override;
    void ShowLinkButton(int ch) override;
    void ShowRoutingButtons(int ch) override;
    void ShowGateControls(int ch) override;
    void ShowCompressorControls(int ch) override;
    void ShowEqBandCurve(int band, int ch) override;
    void ShowEqBandControls(int band, int ch) override;
    void ShowEqPowerButtons(int ch) override;
    void ShowEnhancerControls(int ch) override;
    bool SetEffectTypeGroup(int processor, int type) override;
    void ShowEffectParams(int processor, int type) override;
    void SetGeqSliderPosition(int row, int band, int position) override;
    void ShowAllGeqSliders() override;
    void ShowGeqAssignText(int row) override;
    void ShowSystemPage() override;
    void ShowPhantomButton(int ch) override;
    void ShowInputPage(int page) override;
    void FillMemoryList(int kind) override;
    void ShowMeterBlock(int block) override;
    void ShowAuxPostButton(int row) override;
    void ShowAuxFader(int row) override;
    void ShowAuxSendControls(int row) override;
    void ShowVersionText(const QString& text) override;
    void AdaptRangesToDevice() override;
    void TurnChannel(int ch) override;
    void ShowHomePage() override;
    void SendChannelSelect(int ch) override;
    void SelectAuxBusPage(int page) override;
    void ShowEffectType(int processor, int type) override;
    void SelectGeqPage(int page) override;
    void SelectMemoryPage(int page) override;
    void ShowGeqNotebookPage() override;
    bool IsDraggingEqPoint() const override { return m_dragPoint != -1; }
    bool IsSystemStateAccepted() const override { return m_systemAccept != 0; }
    void EnableReceive() override;
    void DisableReceive() override;
    void SetDeviceReady() override;
    void ClearDeviceReady() override;
    void OnReadyFrame() override;
    void OnChannelPresetRecalled() override;
    void OnEffectPresetRecalled() override;
    void OnGeqPresetRecalled() override;
    void OnSampleRateChanged() override;
    void OnFullStateComplete() override;
    void OnConsoleReset() override;
    void OnSceneChanged() override;
    void OnSampleRateMismatch() override;

    // --- framing (the serial and socket readers hand each read here)
    void OnReceiveByte(uint8_t b);
    // A whole read at once. What follows a frame that switched reception off (or ended
    // the window) is not framed: it counts as received while reception was off.
    void OnReceiveBytes(const uint8_t* data, int count);
    void DispatchFrame(const QByteArray& frame);

    // --- connection, keep-alive and link loss
    void connectButtonClick();
    void m_portAfterOpen();
    void LinkOpened();
    void ClientSocket1Connect();
    void m_portAfterClose();
    void m_portRxChar(int count);
    void ClientSocket1Read();
    void ClientSocket1Error(int& errorCode);
    void ClientSocket1Disconnect();
    void m_portError() {}
    void m_portException(int, const QString&) {}
    void btnconClick();
    void polltimerTimer();
    // kind: 7 devices changed, 0x8000 arrived, 0x8004 removed; returns 0
    int DeviceChgMsg(int eventCode);
    void onCheckConnect(int wparam);
    void ShowDisconnected();
    void FreeClient();
    void CloseAllLinks();

    // --- discovery (main-thread side)
    void StartDiscovery();
    void IPSearchTimerTimer();
    void ClientSocket2Connect();
    void ClientSocket2Read();
    void scanportRxChar(const QString& portName, int count);
    void scanportException(int kind);
    void scanportError() {}
    void refleshBtnClick();
    void PauseDiscovery(bool value);
    void AddFoundDevice(const QString& name, int type);
    void OnCandidateAddress(const QString& address);   // handed over by a discovery receiver

    // --- page helpers and navigation
    void ShowPageForChannel(int index);
    void ResetChannelButtonColors();
    static bool IsButtonOn(const TCnButton* button);
    void SetStatusText(const QString& text);
    void ShowDeviceStatusText();
    void ShowDisconnectNotice();
    void EnableDeviceUi(bool enabled);
    void SetMultiLineCaptions();
    void ApplyUiTexts();
    QObject* FindGeqPageControl() const;

    // --- notices and progress of the dispatcher's actions (opened after the handler returns)
    void ShowSceneNotice(int kind);
    void ShowSampleRateMismatch();
    void OpenSceneNotice(int kind);
    void CloseSceneNotice();
    void OpenSampleRateMismatch();
    void FinishProgress();
    void EnableCompControls(bool enabled);
    void EnableGateControls(bool enabled);
    int m_lastNotice = -1;   // the last notice opened (0 reset, 1 scene, 2 sample rate, 3 mismatch), -1 none
    bool m_mismatchNoticeDue = false;   // the rate-mismatch notice is open or on its way

    // --- fields of the window (start values as the window is constructed)
    int m_dumpLength = FullState::Length;
    int m_readyCount = 0;
    uint8_t m_sceneLoading = 0;
    uint8_t m_deviceReady = 0;
    uint8_t m_systemPageGuard = 0;
    uint8_t m_eqMouseHeld = 0;
    uint8_t m_geqDragging = 0;
    uint8_t m_selectAllToggle = 0;
    int m_dragPoint = -1;
    Client* m_probeClient = nullptr;
    Client* m_client = nullptr;
    int m_linkType = 0;
    QStringList m_serialPorts, m_probedIps, m_deviceList;
    uint8_t m_deviceFound = 0;
    LXover* m_xover = nullptr;
    // A lamp deletes itself with its panel, so the window holds guarded pointers.
    QPointer<LMyLed> m_statusLed;
    QPointer<LMyLed> m_gateLed;
    QPointer<LMyLed> m_compLed;
    QLabel* m_statusText = nullptr;
    TAdvProgress* m_progress = nullptr;

    // link state, shared by the window's handlers
    uint8_t ReceiveEnabled = 1;
    int32_t m_connectCountdown = 9999;
    int32_t m_pollSkipCount = 9999;
    uint8_t m_systemAccept = 0;
    // Poll ticks before the accept flag closes for one tick; the LCD handler closes it at the next.
    static constexpr int32_t kSystemAcceptCountdown = 1215752191;
    // A console notice (sample rate, scene) puts the connect countdown this far away.
    static constexpr int32_t kNoticeConnectCountdown = 1410065407;
    int32_t m_systemAcceptCountdown = kSystemAcceptCountdown;
    int m_networkProbeCount = 0;
    QString m_candidateAddress;
    QMutex MainFormLock;

    // components
    TComPort* m_port = nullptr;
    TClientSocket* ClientSocket1 = nullptr;
    TClientSocket* ClientSocket2 = nullptr;
    LDiscovery* m_discovery = nullptr;   // owns the probe serial port (scanport) in its thread
    TTimer* polltimer = nullptr;
    TTimer* IPSearchTimer = nullptr;

    // --- [strip] channel-strip handlers (Frmain_strip.cpp)
    void BindStripHandlers();
    void btnMut18Click(QObject* Sender);
    void btnSolo1Click(QObject* Sender);
    void fad1PositionChangeUse(QObject* Sender);
    void btnch1Click(QObject* Sender);
    void btnLinkClick(QObject* Sender);
    void PolarityBtnClick(QObject* Sender);
    void delayBtnClick(QObject* Sender);
    void updelayClick(QObject* Sender);
    void delaysdPositionChangeUser(QObject* Sender);
    void upPanClick(QObject* Sender);
    void dgt1Click(QObject* Sender);
    void dc48v1Click(QObject* Sender);
    void btnSoloClearClick(QObject* Sender);
    void ShowPolarity(bool on);
    void ShowChannelDelay(bool on, int value);
    void SetDelaySliderPosition(int value);
    void EnableDelayUpDown(bool enabled);
    bool IsLinkOpen() const;   // a transport exists and is open
    // --- [system] system page handlers (Frmain_system.cpp)
    void BindSystemHandlers();
    void sysbtnClick(QObject* Sender);
    void btnsysMainSoloClick(QObject* Sender);
    void sampcbxSelect(QObject* Sender);
    void cbxAesSelect(QObject* Sender);
    void cbxADKeyPress(QObject* Sender, char& Key);
    void lcdUPClick(QObject* Sender);
    void ShowLcdBrightness(int value);
    // --- [layout] navigation and layout members (Frmain_layout.cpp, Frmain_nav.cpp)
    void SetUpDownText(class TEdit* edit, class TUpDown* upDown, int value);
    void SetFaderEditText(const QString& text);
    void SetButtonCaptionMultiLine(TButton* button, const QString& text);
    void homebtnClick(QObject* sender);
    void btnMixerClick(QObject* sender);
    void chpageBtn1Click(QObject* sender);
    void auxPagbtn1Click(QObject* sender);
    void inputBtn0Click(QObject* sender);
    void Exit1Click(QObject* sender);
    void StatusBar1Click(QObject* sender);
    void moClear1Click(QObject* sender);
    void shtpbxPaint(QObject* sender, class QPainter& canvas);
    void pbxPaint(QObject* sender, class QPainter& canvas);
    void BuildMenus();
    void BuildCentre(QWidget* up);
    void BuildNotebookPages(TNotebook* nbook);
    void BuildRightPanel(QWidget* right);
    void BuildStatusBar();
    void BindLayoutHandlers();
    // --- [pages] editor page members (Frmain_pages.cpp)

    // --- [eq] parametric EQ editor (Frmain_eq.cpp)
    void BindEqHandlers();
    void up_freq4Click(QObject* Sender);
    void q_up_freq4Click(QObject* Sender);
    void ga_up_freq4Click(QObject* Sender);
    void btnSH1Click(QObject* Sender);
    void btnSH4Click(QObject* Sender);
    void EQPowerBtnClick(QObject* Sender);
    void btnEqFlatClick(QObject* Sender);
    void eqpgChange(QObject* Sender);
    void GftClick(QObject* Sender);
    void FlatEqBands(int ch);
    void ShowHighShelfLabel(bool on);
    void ShowLowShelfLabel(bool on);
    bool IsEqOn() const;
    void EqBandEdit(QObject* Sender, EqField kind);
    void ShelfSwitch(QObject* Sender, uint8_t shelfType);
    // the points of the curve on LFFt1
    void BindEqPlotHandlers();
    void LFFt1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LFFt1MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void LFFt1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    static int NearestFrequencyIndex(double hz);
    int NearestGainIndex(double db) const;
    // Plot units of a mouse position on the plot; false when the plot has no area.
    bool EqPlotPosition(const class LFFt* plot, int X, int Y, double comparedGain, double& px, double& py) const;
    class Channel* SelectedCurve() const;
    // The point under the mouse, 5 down to 0 (the higher wins where they overlap); -1 none.
    int FindEqPoint(class LFFt* plot, int X, int Y, bool pick);
    // Back to idle: no point dragged, no button held on the plot.
    void ReleaseEqDrag();
    // The window losing focus ends a drag whose release it may never see.
    void changeEvent(QEvent* e) override;
    // The model's curves: 45 channel curves on LFFt1, the overview on Gft and the scratch
    // curve on tempFFt, made while the model is constructed and freed with it.
    std::unique_ptr<LCurveRendering> m_curves;
    LCurveRendering* Curves() const { return m_curves.get(); }

    // --- [dynamics] gate, compressor and enhancer editors (Frmain_dynamics.cpp)
    void BindDynamicsHandlers();
    void bigThresUpClick(QObject* Sender);
    void upgateAttackClick(QObject* Sender);
    void upGateReleasesClick(QObject* Sender);
    void upgateHPClick(QObject* Sender);
    void upgateLPClick(QObject* Sender);
    void GateBtnClick(QObject* Sender);
    void zThresClick(QObject* Sender);
    void upattackClick(QObject* Sender);
    void upRelseClick(QObject* Sender);
    void upratioClick(QObject* Sender);
    void upgainClick(QObject* Sender);
    void compBtnClick(QObject* Sender);
    void UpProcessClick(QObject* Sender);
    void upContuorClick(QObject* Sender);
    void zorvoPowerClick(QObject* Sender);
    void gimgClick(QObject* Sender);
    void dimgClick(QObject* Sender);
    void ShowGateThreshold(int ch);
    bool IsGateOn() const;
    bool IsCompOn() const;
    void ForwardDynamicsRefresh(int ch, DynamicsLamp lamp, bool on);
    void DrawGateCurveImage(int ch);
    void DrawCompCurveImage(int ch);
    int EqPageIndex() const;   // the page eqpg shows, -1 without it
    void GateEdit(QObject* Sender, bool fromCurrent, GateParam kind, int pauseMs);
    void SectionSwitch(TCnButton* b, TCnButton* partner, bool gate);
    void CompEdit(QObject* Sender, bool fromCurrent, CompParam kind);
    void EnhancerEdit(QObject* Sender, EnhancerParam kind);

    // --- [geq] graphic EQ editor (Frmain_geq.cpp)
    void BindGeqHandlers();
    void geq1fd1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void geq1fd1MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void geq1fd1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void geqflat1Click(QObject* Sender);
    void pgGEQ3Change(QObject* Sender);
    void pgGEQ4Change(QObject* Sender);
    void geqbtnClick(QObject* Sender);
    void ShowGeqBandValueTexts(int row, int band, int value);
    // The held fader lets go without a release: its picture and the drag state are reset.
    void EndGeqDrag();
    int m_geqGrabOffset = 0;            // mouse y less the held thumb's top, taken at the press
    QPointer<class TSlider> m_geqHeld;  // the fader a drag holds

    // --- [effects] effects editor (Frmain_effects.cpp)
    void turn_effect_face(int processor, int type);
    void turn_effect_face(int processor);
    void BindEffectHandlers();
    void ResetEffectPages();
    void ShowAllEffectParams(int fx);
    void ShowEffectParamText(class TUpDown* u, const char* unit, int step);
    void UpdateEffectParam(class TUpDown* u);
    void efgpx1Click(QObject* Sender);
    void effectpgChange(QObject* Sender);
    void fxbtn0Click(QObject* Sender);
    void up1_type0_par0ChangingEx(QObject* Sender, bool& AllowChange, int NewValue, TUpDownDirection Direction);
    void up1_type0_par0Click(QObject* Sender);
    void up1_type0_par1Click(QObject* Sender);
    void up1_type0_par2Click(QObject* Sender);
    void up1_type0_par4Click(QObject* Sender);
    void up1_type0_par5Click(QObject* Sender);
    void up1_type3_par0Click(QObject* Sender);
    void up1_type3_par1Click(QObject* Sender);
    void up1_type4_par0Click(QObject* Sender);
    void up1_type4_par2Click(QObject* Sender);
    void up1_type4_par4Click(QObject* Sender);
    void up1_type5_par0Click(QObject* Sender);
    void up1_type5_par1Click(QObject* Sender);
    void up1_type8_par0Click(QObject* Sender);
    void up1_type8_par1Click(QObject* Sender);
    void up1_type8_par2Click(QObject* Sender);
    void up1_type9_par0Click(QObject* Sender);
    void up1_type9_par2Click(QObject* Sender);
    void up1_type9_par11Click(QObject* Sender);
    void up1_type10_par0Click(QObject* Sender);
    void up1_type10_par1Click(QObject* Sender);
    void up1_type10_par2Click(QObject* Sender);

    // --- [aux] aux sends and bus assignment (Frmain_aux.cpp)
    void ShowGeqAssignControls();
    void BindAuxHandlers();
    void PrepareGeqAssignSpin();
    void ShowAllAuxSends();
    // Row and channel of a send up-down from its name, its level label shown; false
    // (nothing decoded) when its edit is missing or the name holds no row and channel.
    bool DecodeAuxSendControl(class TUpDown* u, int& row, int& ch);
    void aux1_bus1Click(QObject* Sender);
    void aux1_bus1ChangingEx(QObject* Sender, bool& AllowChange, int NewValue, TUpDownDirection Direction);
    void AuxBuspgChange(QObject* Sender);
    void bus_sd1PositionChangeUser(QObject* Sender);
    void AuxPost1Click(QObject* Sender);
    void subAsign1Click(QObject* Sender);
    void OnGeqAssignUpClick(QObject* Sender);
    void OnGeqAssignDownClick(QObject* Sender);
    // Where the next step of the assignment spin starts (SUB tab 1-5, Aux tabs 1-9), and
    // whether its buttons act (only once the selector has been refreshed).
    int GeqAssignSubCounter = 0;
    int GeqAssignAuxCounter = 0;
    uint8_t GeqAssignEnabled = 0;

    // --- [meters] meters and dynamics lamps

    // --- [memories] preset and scene files, the memories and copy pages (Frmain_memories.cpp)
    void BindMemoryHandlers();
    void btnLoadClick(QObject* Sender);
    void btnSaveClick(QObject* Sender);
    void btnCopyClick(QObject* Sender);
    void cngpxClick(QObject* Sender);
    void loadrd1Click(QObject* Sender);
    void ed_prestNameKeyPress(QObject* Sender, char& Key);
    void systemPGChange(QObject* Sender);
    void btnsavegoClick(QObject* Sender);
    void loadBClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnSelectAllClick(QObject* Sender);
    void cbxListAllClick(QObject* Sender);
    void copyGoClick(QObject* Sender);
    void lbx3Click(QObject* Sender);
    void DisSelectAllClick(QObject* Sender);
    void MarkSelectedChannelButtons(bool off);
    int SelectedMemorySlot(int kind) const;
    int MemorySourceOf(int kind) const;
    void WaitSceneRecall();
    void SetAllChecks(class TCheckListBox* list, bool on);
    void RequestCurrentScene();
    static QString PresetFileFilter(int kind);
    static QString PresetFileExtension(int kind);
    int WaitDeviceReady();
    void SavePresetFile();   // the file branch of btnsavegoClick
    void LoadPresetFile();   // the file branch of loadBClick
    int ShownGeqRow() const override;
    int ShownEffectProcessor() const override;
    bool FindEffectTypeGroup(int processor, int* itemIndex) const override;
    void TurnEffectFace(int processor, int type) override;
    void ShowSelectedChannel(int ch) override;
    void SetAcceptSystemState(int value) override;
    QString m_presetFilter;   // the filter of SaveDialog1 and OpenDialog1

    // --- [names] channel names, the rename dialog, branding (Frmain_names.cpp)
    void BindNameHandlers();
    QString GetChannelName(int n) const;
    void SetChannelName(const QString& text, int n);
    void ResetChannelName(int n);
    void ShowChannelName(int n);
    void ShowChannelNames();
    void LoadChannelNames();
    bool SaveChannelNames();   // false when the file could not be written (the user was told)
    void PrepareChannelNameEdits();
    void ShowRenamePopup(int n);
    void btnch1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void btnch1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void sEdit1Click(QObject* Sender);
    static QString ChannelNamesPath();   // name.cha in the program's folder
    // The press and the release of a channel button, in milliseconds of the clock seam
    // (-1: no press seen since the last release).
    qint64 m_btnDownTime = -1;
    qint64 m_btnUpTime = 0;
    void ShowBranding();
    void AboutSaronel1Click(QObject* Sender);
    class TImageList* logimglist = nullptr;

    // --- [dialogs] progress and notice dialogs
    // Frmain_dialogs.cpp. Made at start-up in the program entry's order, or when first needed; owned by the window.
    void CreateDialogs();
    class TFProg* Prog();
    class TFScence* Scence();
    class TFNote* Note();
    class TFsaveForm* SaveForm();
    void ProgressStart(int maximum) override;
    void ProgressStep(int position, int kind) override;
    void ProgressFinish() override;
    TFProg* FProg = nullptr;
    TFScence* FScence = nullptr;
    TFNote* FNote = nullptr;
    TFsaveForm* FsaveForm = nullptr;

    // --- [link] link and discovery members (Frmain_link.cpp, Frmain_discovery.cpp)
    // The serial port list is watched once a second; a change is a device change (7).
    void DeviceWatchTick();
    TTimer* m_deviceWatch = nullptr;
    QStringList m_watchedPorts;
    // The prober's list: the serial ports less the one an open serial link uses.
    void GiveProberPorts();
    // A TCP link that its peer closed or reset, or that failed: shown as lost, and
    // discovery and the connect command offered again.
    void LinkLost();
    // What the open link received while reception was off is dropped.
    void DropWaitingInput();
    Client* m_lostClient = nullptr;   // the dead transport, freed with the next one

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BindEvents();    // Frmain_link.cpp: the events of the serial port, sockets, timers and discovery
    void BuildWindow();   // Frmain_layout.cpp: every container, strip and family, then the index
    void BuildPages();    // Frmain_pages.cpp: the controls of the editor pages

    std::unique_ptr<TComponentIndex> m_components;
    std::unique_ptr<LFramer> m_framer;
    std::unique_ptr<LDispatcher> m_dispatcher;
    std::unique_ptr<LSync> m_sync;
    bool m_destroyed = false;
};

extern TFmain* Fmain;

// The program entry: builds the application's windows and runs the loop. An exception
// out of start-up or out of an event handler is shown, and the program ends normally:
// the window is destroyed on both paths, and its destroy steps end the program.
class TApplication;
int RunSaronel(TApplication& app);
// Writes line on the standard output once window has gone through its first paint, then
// closes it (start-up measurement).
void ReportFirstPaint(QWidget* window, const char* line);
