// The graphic-EQ editor on the real window, offscreen: band fader presses and drags with
// the mouse, flat, the tab changes, the GEQ button, the faders shown from the model and
// from the console's frames, and a picture of the 48 kHz page.
#include "../platform/WidgetInput.h"
#include "SyncWindowFixture.h"
#include "console/NameTables.h"
#include "controls/TSlider.h"
#include "support/ConsoleFrames.h"
#include "ui/PageTables.h"
#include "ui/ValueTables.h"
#include <QDir>
#include <QImage>
#include <functional>

using namespace WidgetInput;

namespace {

constexpr uint8_t k96kHz = 0, k48kHz = 1;   // sample-rate bytes

class GeqEditorTest : public WindowTest {
protected:
    TSlider* Fader(const QString& name) { return C<TSlider>(name); }
    TSlider* Fader(int pageControl, int row, int band)
    {
        return Fader(PageTables::GeqFaderName(pageControl, row, band));
    }
    TPageControl* Pages(int pageControl) { return C<TPageControl>(QString("pgGEQ%1").arg(pageControl)); }
    // Rate, version (with the ranges adapted to it) and the tab shown, as the console would leave them.
    void Console(uint8_t rate, uint8_t version, int pageControl, int tab)
    {
        g_system.sampleRate = rate;
        g_system.firmwareVersion = version;
        w->AdaptRangesToDevice();
        Pages(pageControl)->SetActivePageIndex(tab);
    }
    bool Held(TSlider* f) const { return ThumbIs(f, 0); }
    bool Released(TSlider* f) const { return ThumbIs(f, 1); }
    bool ThumbIs(TSlider* f, int picture) const
    {
        return f && f->ThumbImage().toImage() == w->Find<TImageList>("ThumbImageList")->Image(picture).toImage();
    }
    static QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
};

// A press starts a drag only strictly inside the thumb rectangle the fader last drew;
// a press that misses leaves later moves without effect.
TEST_F(GeqEditorTest, PressGrabsOnlyStrictlyInsideTheThumb)
{
    Console(k96kHz, 0x30, 3, 0);
    TSlider* f = Fader("geq1fd7");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Position(), 24);
    ASSERT_EQ(f->ThumbLeft(), 0);
    ASSERT_EQ(f->ThumbRight(), 16);
    ASSERT_EQ(f->ThumbTop(), 48);
    ASSERT_EQ(f->ThumbBottom(), 78);
    struct Case {
        int x, y;
        bool grabs;
    };
    for (const Case& c : {Case{1, 49, true}, Case{15, 77, true}, Case{8, 60, true}, Case{0, 60, false},
                          Case{16, 60, false}, Case{8, 48, false}, Case{8, 78, false}, Case{8, 20, false}}) {
        SCOPED_TRACE(QString("press at %1,%2").arg(c.x).arg(c.y).toStdString());
        g_mixer.geq[0].band[6] = 24;
        Press(f, QPoint(c.x, c.y));
        EXPECT_EQ(w->m_geqDragging, c.grabs ? 1 : 0);
        EXPECT_EQ(Held(f), c.grabs);
        if (c.grabs) {
            EXPECT_EQ(w->m_geqGrabOffset, c.y - 48);
        }
        Move(f, QPoint(c.x, c.y - 20));
        EXPECT_EQ(f->Position(), c.grabs ? 14 : 24);
        EXPECT_EQ(g_mixer.geq[0].band[6], c.grabs ? 34 : 24);
        Release(f, QPoint(c.x, c.y - 20));
        EXPECT_EQ(w->m_geqDragging, 0);
        EXPECT_TRUE(Released(f));
        f->SetPos(24);
    }
}

// Offline a drag moves the fader, stores the band and shows its texts, on the page of the
// sample rate and on the scale of the console's version; nothing is sent.
TEST_F(GeqEditorTest, OfflineDragMovesStoresAndShows)
{
    struct Case {
        uint8_t rate, version;
        int pageControl, tab;
        const char *fader, *bandText, *gainText;
        int pressY, moveY, position, value;
        const char* gain;
    };
    const Case cases[] = {
        // Max 48, Ratio 2: grabbed at 60 with the thumb at 48 (offset 12), moved to 40: p 14, v 34.
        {k96kHz, 0x30, 3, 1, "geq2fd5", "eqNum2", "gdbNum2", 60, 40, 14, 34, "+10dB"},
        {k48kHz, 0x30, 4, 6, "zgeq7fd5", "zeqNum7", "zgdbNum7", 60, 40, 14, 34, "+10dB"},
        // Max 24, Ratio 4: thumb at 48, grabbed at 58 (offset 10), moved to 30: p 5, v 19.
        {k48kHz, 0x2F, 4, 12, "zgeq13fd5", "zeqNum13", "zgdbNum13", 58, 30, 5, 19, "+14dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fader);
        Console(c.rate, c.version, c.pageControl, c.tab);
        client.open = false;
        w->m_client = &client;
        TSlider* f = Fader(c.fader);
        ASSERT_TRUE(f);
        Press(f, QPoint(8, c.pressY));
        Move(f, QPoint(8, c.moveY));
        EXPECT_EQ(f->Position(), c.position);
        EXPECT_EQ(g_mixer.geq[c.tab].band[4], c.value);
        EXPECT_EQ(Text(c.bandText), "50Hz");
        EXPECT_EQ(Text(c.gainText), c.gain);
        // Above the top the band is at its largest, below the bottom at 0.
        Move(f, QPoint(8, -300));
        EXPECT_EQ(f->Position(), 0);
        EXPECT_EQ(g_mixer.geq[c.tab].band[4], f->Max());
        EXPECT_EQ(Text(c.gainText), "+24dB");
        Move(f, QPoint(8, 900));
        EXPECT_EQ(f->Position(), f->Max());
        EXPECT_EQ(g_mixer.geq[c.tab].band[4], 0);
        EXPECT_EQ(Text(c.gainText), "-24dB");
        Release(f, QPoint(8, 900));
        EXPECT_TRUE(client.writes.isEmpty());
    }
}

// A drag never stays armed once its release is lost: a release anywhere, the window
// losing the mouse, a move with no button held, or a new press all end it, and a fader
// other than the held one never follows.
TEST_F(GeqEditorTest, ADragEndsWhenItsReleaseIsLost)
{
    Console(k96kHz, 0x30, 3, 0);
    struct Case {
        const char* what;
        std::function<void(TSlider* held, TSlider* other)> lose;
    };
    const Case cases[] = {
        {"released below the fader", [](TSlider* held, TSlider*) { Release(held, QPoint(8, 400)); }},
        {"window no longer active",
         [this](TSlider*, TSlider*) {
             QEvent e(QEvent::ActivationChange);
             QCoreApplication::sendEvent(w.get(), &e);
         }},
        {"moved with no button",
         [](TSlider* held, TSlider*) {
             QMouseEvent e(QEvent::MouseMove, QPointF(8, 30), QPointF(8, 30), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
             QApplication::sendEvent(held, &e);
         }},
        {"pressed off another fader's thumb", [](TSlider*, TSlider* other) { Press(other, QPoint(8, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSlider* held = Fader("geq1fd3");
        TSlider* other = Fader("geq1fd4");
        held->SetPos(24);
        other->SetPos(24);
        g_mixer.geq[0].band[2] = g_mixer.geq[0].band[3] = 24;
        Press(held, QPoint(8, 60));
        ASSERT_EQ(w->m_geqDragging, 1);
        // While held, moves over another fader leave that fader alone.
        Move(other, QPoint(8, 30));
        EXPECT_EQ(other->Position(), 24);
        EXPECT_EQ(g_mixer.geq[0].band[3], 24);
        c.lose(held, other);
        EXPECT_EQ(w->m_geqDragging, 0);
        EXPECT_TRUE(Released(held));
        Move(held, QPoint(8, 30));
        Move(other, QPoint(8, 30));
        EXPECT_EQ(held->Position(), 24);
        EXPECT_EQ(other->Position(), 24);
        EXPECT_EQ(g_mixer.geq[0].band[2], 24);
        EXPECT_EQ(g_mixer.geq[0].band[3], 24);
        Release(other, QPoint(8, 30));
    }
    // A window closed in the middle of a drag goes without touching what it has freed.
    Press(Fader("geq1fd3"), QPoint(8, 60));
    ASSERT_EQ(w->m_geqDragging, 1);
    w->show();
    w.reset();
    EXPECT_EQ(w, nullptr);
    w = std::make_unique<TFmain>();
}

// Flat centres every band of the shown equaliser, shows "1" and 0 dB and sends the
// graphic-EQ flat command twice.
TEST_F(GeqEditorTest, FlatCentresTheShownEqualiserAndSendsTwice)
{
    struct Case {
        uint8_t rate, version;
        int pageControl, tab;
        const char *button, *bandText, *gainText;
        int centre;
        const char* frame;
    };
    const Case cases[] = {
        {k96kHz, 0x30, 3, 1, "geqflat2", "eqNum2", "gdbNum2", 24, "0120030a72010202" "0040"},
        {k48kHz, 0x2F, 4, 0, "CnButton1", "zeqNum1", "zgdbNum1", 12, "0120030a72010201" "0040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Console(c.rate, c.version, c.pageControl, c.tab);
        GoOnline();
        client.clear();
        const int row = c.tab;
        for (int b = 1; b <= kGeqBandCount; ++b) {
            Fader(c.pageControl, row + 1, b)->SetPos(b % 7);
            g_mixer.geq[row].band[b - 1] = uint8_t(b % 7);
        }
        Btn(c.button)->Click();
        for (int b = 1; b <= kGeqBandCount; ++b) {
            EXPECT_EQ(Fader(c.pageControl, row + 1, b)->Position(), c.centre) << b;
            EXPECT_EQ(g_mixer.geq[row].band[b - 1], c.centre) << b;
        }
        EXPECT_EQ(Text(c.bandText), "1");
        EXPECT_EQ(Text(c.gainText), "0.0dB");
        EXPECT_EQ(client.writes, (QList<QByteArray>{Hex(c.frame), Hex(c.frame)}));
    }
}

// A missing fader ends the flat where it is: the bands before it are set, nothing after
// it runs and nothing is sent.
TEST_F(GeqEditorTest, FlatStopsAtAMissingFader)
{
    Console(k48kHz, 0x30, 4, 2);
    GoOnline();
    for (int b = 0; b < kGeqBandCount; ++b)
        g_mixer.geq[2].band[b] = 3;
    Text("zgdbNum3");
    C<TLabel>("zgdbNum3")->SetCaption("before");
    delete Fader("zgeq3fd5");
    Btn("CnButton3")->Click();
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(g_mixer.geq[2].band[b], 24) << b;
    for (int b = 4; b < kGeqBandCount; ++b)
        EXPECT_EQ(g_mixer.geq[2].band[b], 3) << b;
    EXPECT_EQ(Text("zgdbNum3"), "before");
    EXPECT_TRUE(client.writes.isEmpty());
}

// A tab change tells the console which equaliser is shown; on the 96 kHz page the
// assignment selector shows for every tab but Main.
TEST_F(GeqEditorTest, TabChangesSelectAndTheAssignSelectorFollows)
{
    GoOnline();
    auto* asignLb = C<TControl>("asignLb");
    auto* spin = C<TControl>("ed_upAsign");
    struct Case {
        uint8_t rate;
        int pageControl, tab;
        const char* frame;
        bool assignShown;
    };
    for (const Case& c : {Case{k48kHz, 4, 5, "0120030a73010406" "0140", false},
                          Case{k96kHz, 3, 1, "0120030a73010402" "0140", true},
                          Case{k96kHz, 3, 4, "0120030a73010405" "0140", true},
                          Case{k96kHz, 3, 0, "0120030a73010401" "0140", false},
                          Case{k48kHz, 3, 3, "0120030a73010404" "0140", false}}) {
        SCOPED_TRACE(QString("pgGEQ%1 tab %2").arg(c.pageControl).arg(c.tab).toStdString());
        g_system.sampleRate = c.rate;
        asignLb->SetVisible(!c.assignShown);
        spin->SetVisible(true);
        client.clear();
        Pages(c.pageControl)->UserSelectPage(c.tab);
        EXPECT_EQ(client.writes, QList<QByteArray>{Hex(c.frame)});
        if (c.pageControl == 3) {
            EXPECT_EQ(asignLb->Visible(), c.assignShown);
            EXPECT_EQ(spin->Visible(), c.assignShown);
        }
    }
}

// The GEQ button shows every fader from the model and the first tab of the page the
// sample rate picks, tells the console, and takes the highlight off the selected channel.
TEST_F(GeqEditorTest, GeqButtonOpensTheViewOfTheSampleRate)
{
    struct Case {
        uint8_t rate;
        int notebookPage, pageControl;
        QList<int> rows;
    };
    for (const Case& c : {Case{k96kHz, 3, 3, {1, 2, 4, 5}}, Case{k48kHz, 4, 4, {1, 7, 13}}, Case{7, 4, 4, {2}}}) {
        SCOPED_TRACE(int(c.rate));
        g_system.sampleRate = c.rate;
        GoOnline();
        client.clear();
        sleeps.clear();
        C<TNotebook>("nbook")->SetPageIndex(0);
        Pages(c.pageControl)->SetActivePageIndex(2);
        C<TControl>("asignLb")->SetVisible(true);
        C<TControl>("ed_upAsign")->SetVisible(true);
        X().SelectChannel(5);
        Btn("btnch6")->SetColor(ColorOn);
        for (int r = 0; r < kGeqRowCount; ++r)
            for (int b = 0; b < kGeqBandCount; ++b)
                g_mixer.geq[r].band[b] = uint8_t((r * 5 + b) % 49);

        C<TButton>("geqbtn")->Click();

        EXPECT_EQ(C<TNotebook>("nbook")->PageIndex(), c.notebookPage);
        EXPECT_EQ(Pages(c.pageControl)->ActivePageIndex(), 0);
        for (int r : c.rows)
            for (int b : {1, 16, 31})
                EXPECT_EQ(Fader(c.pageControl, r, b)->Position(), 48 - ((r - 1) * 5 + b - 1) % 49) << r << "/" << b;
        EXPECT_EQ(client.writes, QList<QByteArray>{Hex("0120030a73010401" "0140")});
        EXPECT_EQ(sleeps, std::vector<int>{160});
        EXPECT_FALSE(C<TControl>("asignLb")->Visible());
        EXPECT_FALSE(C<TControl>("ed_upAsign")->Visible());
        EXPECT_EQ(Colour("btnch6"), clBtnFace);
    }
}

// A band from the model or the console: only a fader that moves changes (and only then
// its texts); rows without faders at 96 kHz, rows and bands outside the table do nothing;
// a position past the scale shows at its end.
TEST_F(GeqEditorTest, SliderPositionShowsOnlyWhatChanges)
{
    struct Case {
        uint8_t rate, version;
        int row, band, step;
        const char* fader;   // null: no fader may change
        int position;
        const char* gain;
    };
    const Case cases[] = {
        {k96kHz, 0x30, 0, 0, 30, "geq1fd1", 18, "+6 dB"},
        {k96kHz, 0x30, 3, 30, 48, "geq4fd31", 0, "+24dB"},
        {k96kHz, 0x30, 2, 4, 40, nullptr, 0, nullptr},
        {k96kHz, 0x30, 5, 4, 40, nullptr, 0, nullptr},
        {k48kHz, 0x30, 2, 4, 40, "zgeq3fd5", 8, "+16dB"},
        {k48kHz, 0x30, 12, 30, 0, "zgeq13fd31", 48, "-24dB"},
        {k48kHz, 0x2F, 5, 1, 18, "zgeq6fd2", 6, "+12dB"},
        {k48kHz, 0x30, 4, 2, 200, "zgeq5fd3", 0, "+24dB"},
        {k48kHz, 0x2F, 4, 2, 30, "zgeq5fd3", 0, "+24dB"},
        {k48kHz, 0x30, -1, 0, 10, nullptr, 0, nullptr},
        {k48kHz, 0x30, 13, 0, 10, nullptr, 0, nullptr},
        {k48kHz, 0x30, 0, 31, 10, nullptr, 0, nullptr},
        {k48kHz, 0x30, 0, -1, 10, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("row %1 band %2 step %3").arg(c.row).arg(c.band).arg(c.step).toStdString());
        g_system.sampleRate = c.rate;
        g_system.firmwareVersion = c.version;
        w->AdaptRangesToDevice();   // every fader at the centre
        for (const auto& t : {"eqNum1", "gdbNum1", "zeqNum3", "zgdbNum3", "zgdbNum13", "zgdbNum5", "zgdbNum6",
                              "gdbNum4"})
            C<TLabel>(t)->SetCaption("-");
        S().SetGeqSliderPosition(c.row, c.band, c.step);
        const int centre = c.version >= 48 ? 24 : 12;
        int moved = 0;
        for (TSlider* f : w->findChildren<TSlider*>()) {
            if (c.fader && f->objectName() == c.fader) {
                EXPECT_EQ(f->Position(), c.position);
                continue;
            }
            moved += f->Position() != centre;
        }
        EXPECT_EQ(moved, 0);
        if (c.fader) {
            const QString z = c.rate == k48kHz ? "z" : "";
            EXPECT_EQ(Text(QString("%1eqNum%2").arg(z).arg(c.row + 1)), GeqBandLabelTable.At(c.band));
            EXPECT_EQ(Text(QString("%1gdbNum%2").arg(z).arg(c.row + 1)), c.gain);
            // Asked again for the same place, it leaves the texts alone.
            C<TLabel>(QString("%1gdbNum%2").arg(z).arg(c.row + 1))->SetCaption("kept");
            S().SetGeqSliderPosition(c.row, c.band, c.step);
            EXPECT_EQ(Text(QString("%1gdbNum%2").arg(z).arg(c.row + 1)), "kept");
        }
    }
}

// The console's graphic-EQ frames: a band or a row past the scale is kept at its end in
// the model and on the fader, and the last band of an uploaded preset shows every fader.
TEST_F(GeqEditorTest, ConsoleFramesKeepBandsOnTheScale)
{
    Console(k48kHz, 0x30, 4, 0);
    w->DispatchFrame(MakeConsoleFrame(Cmd::GeqBand, {3, 4, 200, 9}, kFrameKindSingle));
    EXPECT_EQ(g_mixer.geq[2].band[4], 48);
    EXPECT_EQ(Fader("zgeq3fd5")->Position(), 0);

    w->DispatchFrame(MakeConsoleFrame(Cmd::GeqBand, Bytes({13}) + QByteArray(31, char(0xFF)) + Bytes({9})));
    for (int b = 0; b < kGeqBandCount; ++b)
        EXPECT_EQ(g_mixer.geq[12].band[b], 48) << b;
    EXPECT_EQ(Fader("zgeq13fd31")->Position(), 0);

    Console(k48kHz, 0x2F, 4, 0);
    w->DispatchFrame(MakeConsoleFrame(Cmd::GeqBand, {2, 30, 30, 9}, kFrameKindSingle));
    EXPECT_EQ(g_mixer.geq[1].band[30], 24);
    EXPECT_EQ(Fader("zgeq2fd31")->Position(), 0);

    // The end of a preset upload: every fader follows the model.
    Console(k48kHz, 0x30, 4, 0);
    for (int r = 0; r < kGeqRowCount; ++r)
        for (int b = 0; b < kGeqBandCount; ++b)
            g_mixer.geq[r].band[b] = uint8_t((r + b) % 49);
    X().m_geqUploadPending = 1;
    w->DispatchFrame(MakeConsoleFrame(Cmd::GeqBand, {1, 30, 30, 1}, kFrameKindSingle));
    EXPECT_EQ(X().m_geqUploadPending, 0);
    EXPECT_EQ(Fader("zgeq9fd11")->Position(), 48 - 18);
    EXPECT_EQ(Fader("zgeq13fd1")->Position(), 48 - 12);
    EXPECT_EQ(C<TNotebook>("nbook")->PageIndex(), 4);
}

QString OutputDir()
{
    const QString dir = qEnvironmentVariable("SARONEL_TEST_OUTPUT", QCoreApplication::applicationDirPath());
    QDir().mkpath(dir);
    return dir;
}

// The 48 kHz page as the user sees it, written under the build tree for a look.
TEST_F(GeqEditorTest, PictureOfThe48kHzPage)
{
    g_system.sampleRate = k48kHz;
    for (int b = 0; b < kGeqBandCount; ++b)
        g_mixer.geq[0].band[b] = uint8_t(24 + (b - 15) * (b - 15) / 10 - (b > 20 ? 6 : 0));
    w->show();
    C<TButton>("geqbtn")->Click();
    Drain();
    QWidget* page = C<QWidget>("geq4Sheet1");
    ASSERT_TRUE(page && page->isVisible());
    const QImage shot = page->grab().toImage();
    const QString path = OutputDir() + "/geq_48k_page.png";
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // Each thumb shows where its fader's position puts it.
    const QColor released = w->Find<TImageList>("ThumbImageList")->Image(1).toImage().pixelColor(8, 5);
    for (int b : {1, 16, 31}) {
        TSlider* f = Fader(4, 1, b);
        const QPoint at = f->mapTo(page, QPoint(8, f->ThumbTop() + 5));
        EXPECT_EQ(shot.pixelColor(at), released) << b;
        EXPECT_EQ(f->ThumbTop(), 2 * (48 - g_mixer.geq[0].band[b - 1])) << b;
    }
}

}
