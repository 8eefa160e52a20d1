// The graphic-EQ editor: band fader drags, flat, the tab changes of both graphic-EQ pages
// and the top bar's GEQ button. Offline a drag moves the fader, stores the band and shows
// its texts; online it only sends, and the console's echo moves the fader.
#include "console/Lxover.h"
#include "controls/TSlider.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Lconvert.h"
#include "ui/PageTables.h"
#include "ui/Sync.h"
#include "ui/ValueTables.h"

namespace {

constexpr int kHeldThumb = 0, kReleasedThumb = 1;   // pictures of ThumbImageList

// Does nothing when the fader or the image list is absent, so callers need not check either.
void SetThumb(TFmain& w, TSlider* fader, int picture)
{
    auto* list = w.Find<TImageList>("ThumbImageList");
    if (!fader || !list)
        return;
    // The fader keeps a copy of its own; this one goes with the scope.
    const QPixmap thumb = list->Image(picture);
    fader->SetImage(thumb);
}

void HideAssignControls(TFmain& w)
{
    // The two controls are of different classes, a spin edit and a static text, so they are looked
    // up through their common base.
    for (const char* name : {"ed_upAsign", "asignLb"})
        if (auto* c = w.Find<TControl>(name))
            c->SetVisible(false);
}

}

// Every fader shares the same three handlers, which tell them apart by the sender and its tag.
// Names that find no control are skipped, so a page may lack some rows. Rows and bands count from
// 1 in control names.
void TFmain::BindGeqHandlers()
{
    auto bindFader = [this](TSlider* f) {
        if (!f)
            return;
        f->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            geq1fd1MouseDown(s, b, sh, x, y);
        };
        f->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { geq1fd1MouseMove(s, sh, x, y); };
        f->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            geq1fd1MouseUp(s, b, sh, x, y);
        };
    };
    auto bindFlat = [this](const QString& name) {
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { geqflat1Click(s); };
    };
    for (int band = 1; band <= kGeqBandCount; ++band) {
        for (int r : PageTables::Geq96Rows())
            bindFader(Find<TSlider>(PageTables::GeqFaderName(3, r, band)));
        for (int r = 1; r <= kGeqRowCount; ++r)
            bindFader(Find<TSlider>(PageTables::GeqFaderName(4, r, band)));
    }
    for (int r : PageTables::Geq96Rows())
        bindFlat(QString("geqflat%1").arg(r));
    for (int r = 1; r <= kGeqRowCount; ++r)
        bindFlat(QString("CnButton%1").arg(r));
    if (auto* pc = Find<TPageControl>("pgGEQ3"))
        pc->OnChange = [this](QObject* s) { pgGEQ3Change(s); };
    if (auto* pc = Find<TPageControl>("pgGEQ4"))
        pc->OnChange = [this](QObject* s) { pgGEQ4Change(s); };
    // The button may be of either class, so both are tried; the name alone does not settle which
    // lookup succeeds.
    if (auto* b = Find<TCnButton>("geqbtn"))
        b->OnClick = [this](QObject* s) { geqbtnClick(s); };
    else if (auto* pb = Find<TButton>("geqbtn"))
        pb->OnClick = [this](QObject* s) { geqbtnClick(s); };
}

void TFmain::ShowGeqBandValueTexts(int row, int band, int value)
{
    if (m_sync && m_xover)
        m_sync->ShowGeqBandTexts(row, band, m_xover->GetSampleRateKHz() != 96, value);
}

// Ends a drag without a release event. The thumb picture must be restored before m_geqHeld is
// cleared, since that pointer is the only record of which fader shows the held picture.
void TFmain::EndGeqDrag()
{
    if (m_geqHeld)
        SetThumb(*this, m_geqHeld, kReleasedThumb);
    m_geqHeld = nullptr;
    m_geqDragging = 0;
}

void TFmain::geq1fd1MouseDown(QObject* Sender, TMouseButton, TShiftState, int X, int Y)
{
    auto* fader = dynamic_cast<TSlider*>(Sender);
    if (!fader)
        return;
    // A drag still armed here lost its release: a new press starts afresh.
    if (m_geqDragging)
        EndGeqDrag();
    // On the thumb only strictly inside the rectangle its last paint stored.
    if (!(fader->ThumbLeft() < X && X < fader->ThumbRight() && fader->ThumbTop() < Y && Y < fader->ThumbBottom()))
        return;
    m_geqDragging = 1;
    m_geqHeld = fader;
    SetThumb(*this, fader, kHeldThumb);
    // Keeps the distance between the pointer and the fader's position in pixels, so the thumb does
    // not jump on the first move. With position 10, ratio 4 and Y 47 the offset is 7.
    m_geqGrabOffset = int(Y - fader->Position() * fader->Ratio());
}

void TFmain::geq1fd1MouseMove(QObject* Sender, TShiftState Shift, int, int Y)
{
    if (!m_geqDragging)
        return;
    // No button held: the release went elsewhere, so the drag is over, not continued.
    if (!(Shift & (ssLeft | ssRight | ssMiddle))) {
        EndGeqDrag();
        return;
    }
    auto* fader = dynamic_cast<TSlider*>(Sender);
    auto* pc = qobject_cast<TPageControl*>(FindGeqPageControl());
    // Only the fader that took the press may move. The ratio must be positive because it divides
    // the pointer distance below.
    if (!fader || fader != m_geqHeld || !pc || !m_xover || fader->Ratio() <= 0)
        return;
    const int row = pc->ActivePageIndex();
    const int band = fader->Tag();
    const int max = fader->Max();
    // Continuing the example of the press, Y 59 with offset 7 and ratio 4 gives position 13.
    int p = int((Y - m_geqGrabOffset) / fader->Ratio());
    p = p < 0 ? 0 : p > max ? max : p;
    // Positions count down from the top while values count up from the bottom: with a maximum of
    // 24, position 13 means value 11. The check after it rejects values below the fader's minimum.
    const int v = max - p;
    if (v < fader->Min() || v > max)
        return;
    // The link branch returns before SetPos, so the local fader and the stored band keep their old
    // values until something else updates them.
    if (IsLinkOpen()) {
        m_xover->SendGeqBandValue(row, GeqBand{band}, m_client, uint8_t(v));
        return;
    }
    fader->SetPos(p);
    m_xover->SetGeqBand(row, GeqBand{band}, uint8_t(v));
    ShowGeqBandValueTexts(row, band, v);
}

void TFmain::geq1fd1MouseUp(QObject* Sender, TMouseButton, TShiftState, int, int Y)
{
    auto* fader = dynamic_cast<TSlider*>(Sender);
    // A release that arrives at another fader, or from a sender that is no slider, still gives the
    // held fader its normal thumb back.
    if (m_geqHeld && m_geqHeld != fader)
        EndGeqDrag();
    if (fader) {
        SetThumb(*this, fader, kReleasedThumb);
        m_geqGrabOffset = int(Y - fader->Position() * fader->Ratio());
    }
    m_geqHeld = nullptr;
    m_geqDragging = 0;
    Lconvert::ClearMemory();
}

void TFmain::geqflat1Click(QObject*)
{
    auto* pc = qobject_cast<TPageControl*>(FindGeqPageControl());
    if (!pc || !m_xover)
        return;
    // The row counts from 1 for control names; the console calls below take it from 0, hence r -
    // 1.
    const int r = pc->ActivePageIndex() + 1;
    const int page = m_xover->GetSampleRateKHz() == 96 ? 3 : 4;
    // Half of the top band value is the flat position. It is the same number as fader position and
    // as stored value, so no inversion is needed here, unlike in a drag.
    const int centre = m_xover->GetGeqBandTop() / 2;
    // A missing fader ends the flat where it is: nothing after it runs.
    for (int band = 1; band <= kGeqBandCount; ++band) {
        auto* fader = Find<TSlider>(PageTables::GeqFaderName(page, r, band));
        if (!fader)
            return;
        fader->SetPos(centre);
        m_xover->SetGeqBand(r - 1, GeqBand{band - 1}, uint8_t(centre));
    }
    // Captions of the page 4 set carry a "z" prefix: row 2 uses "zgdbNum2" there and "gdbNum2" on
    // page 3.
    const QString z = page == 4 ? QString("z") : QString();
    auto* gain = Find<TLabel>(QString("%1gdbNum%2").arg(z).arg(r));
    auto* label = Find<TLabel>(QString("%1eqNum%2").arg(z).arg(r));
    if (!gain || !label)
        return;
    label->SetCaption("1");
    gain->SetCaption(GainText(centre, m_xover->GetDeviceVersion()));
    // The command goes out only after all bands are stored and both captions are set.
    m_xover->SendFlatCommand(FlatKind::Geq, r - 1, m_client);
    m_xover->SendFlatCommand(FlatKind::Geq, r - 1, m_client);
}

void TFmain::pgGEQ4Change(QObject* Sender)
{
    auto* pc = dynamic_cast<TPageControl*>(Sender);
    if (pc && m_xover)
        m_xover->SendChannelSelect(SelectKind::Geq, pc->ActivePageIndex(), m_client, 0);
}

void TFmain::pgGEQ3Change(QObject* Sender)
{
    auto* pc = dynamic_cast<TPageControl*>(Sender);
    if (!pc || !m_xover)
        return;
    const int tab = pc->ActivePageIndex();
    m_xover->SendChannelSelect(SelectKind::Geq, tab, m_client, 0);
    // Tab 0, the main bus, has no assignment to show, and neither has any tab when the console
    // does not run at 96 kHz.
    if (m_xover->GetSampleRateKHz() == 96 && tab > 0) {
        ShowGeqAssignControls();
        if (auto* lb = Find<TControl>("asignLb"))
            lb->SetVisible(true);
    } else {
        HideAssignControls(*this);
    }
}

// Opens the editor on its first tab. The sliders are filled before the page is shown, and the
// selection request goes out before the pause and the page switch.
void TFmain::geqbtnClick(QObject*)
{
    if (!m_xover || !m_sync)
        return;
    m_sync->ShowAllGeqSliders();
    m_xover->SendChannelSelect(SelectKind::Geq, 0, m_client, 0);
    Seams::Sleep(160);
    SelectGeqPage(0);
    // The first tab has no assignment, so the controls are hidden explicitly here, giving the same
    // state as pgGEQ3Change does for tab 0.
    HideAssignControls(*this);
    MarkSelectedChannelButtons(true);
}
