// The editor pages as built: every control of the page tables exists under its name with
// its class, container, tag, range and caption, and the families carry the console's numbering.
#include "controls/TSlider.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/PageTables.h"
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace PageTables;

namespace {

class PagesTest : public ::testing::Test {
protected:
    // The pages are only read here, so one window serves every test of the suite.
    static void SetUpTestSuite() { s_window = new TFmain; }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
    }
    static TFmain& W() { return *s_window; }
    template <class T>
    static T* Find(const QString& name)
    {
        return s_window->Find<T>(name);
    }
    static bool Exists(const QString& name) { return s_window->Find<QObject>(name) != nullptr; }

    static TFmain* s_window;
};
TFmain* PagesTest::s_window = nullptr;

QString CaptionOf(QObject* o)
{
    if (auto* e = dynamic_cast<TLabeledEdit*>(o))
        return e->EditLabel() ? e->EditLabel()->Caption() : QString();
    if (auto* e = dynamic_cast<TEdit*>(o))
        return e->Text();
    if (auto* b = dynamic_cast<TCnButton*>(o))
        return b->Caption();
    if (auto* b = dynamic_cast<TButton*>(o))
        return b->Caption();
    if (auto* l = dynamic_cast<TLabel*>(o))
        return l->Caption();
    if (auto* g = dynamic_cast<TGroupBox*>(o))
        return g->Caption();
    if (auto* g = dynamic_cast<TRadioGroup*>(o))
        return g->Caption();
    if (auto* r = dynamic_cast<TRadioButton*>(o))
        return r->Caption();
    return QString();
}

void CheckRange(QObject* o, const ControlRow& s)
{
    if (auto* u = dynamic_cast<TUpDown*>(o)) {
        EXPECT_EQ(u->Min(), s.min);
        EXPECT_EQ(u->Max(), s.max);
    } else if (auto* sl = dynamic_cast<TiSlider*>(o)) {
        EXPECT_EQ(sl->Min(), s.min);
        EXPECT_EQ(sl->Max(), s.max);
    } else if (auto* bar = dynamic_cast<TiLedBar*>(o)) {
        EXPECT_EQ(bar->Min(), s.min);
        EXPECT_EQ(bar->Max(), s.max);
    } else if (auto* f = dynamic_cast<TSlider*>(o)) {
        EXPECT_EQ(f->Min(), s.min);
        EXPECT_EQ(f->Max(), s.max);
        EXPECT_EQ(f->Position(), s.position);
    } else {
        ADD_FAILURE() << "no range on this class";
    }
}

void CheckItems(QObject* o, const ControlRow& s)
{
    if (auto* c = dynamic_cast<TComboBox*>(o)) {
        EXPECT_EQ(c->Items(), s.items);
        EXPECT_EQ(c->ItemIndex(), s.itemIndex);
    } else if (auto* g = dynamic_cast<TRadioGroup*>(o)) {
        EXPECT_EQ(g->Items(), s.items);
        EXPECT_EQ(g->Columns(), s.columns);
        EXPECT_EQ(g->ItemIndex(), s.itemIndex);
    } else if (auto* l = dynamic_cast<TListBox*>(o)) {
        EXPECT_EQ(l->Items(), s.items);
        EXPECT_EQ(l->Columns(), s.columns > 1 ? s.columns : 0);
    } else if (auto* pc = dynamic_cast<TPageControl*>(o)) {
        ASSERT_EQ(pc->PageCount(), s.items.size());
        for (int i = 0; i < pc->PageCount(); ++i) {
            EXPECT_EQ(pc->Pages(i)->Caption(), s.items[i]);
            EXPECT_EQ(pc->Pages(i)->objectName(), s.pageNames.value(i));
        }
        if (s.flags & Tabless) {
            EXPECT_EQ(pc->TabHeight(), 1);
            EXPECT_EQ(pc->TabWidth(), 1);
        }
    } else if (auto* nb = dynamic_cast<TNotebook*>(o)) {
        EXPECT_EQ(nb->PageCount(), s.items.size());
    }
}

void CheckRow(TFmain& w, const ControlRow& s)
{
    SCOPED_TRACE(s.name.toStdString());
    QObject* o = w.Find<QObject>(s.name);
    ASSERT_NE(o, nullptr) << "not built (or not in the name index)";
    EXPECT_STREQ(o->metaObject()->className(), ClassName(s.kind));
    auto* c = dynamic_cast<TControl*>(o);
    ASSERT_NE(c, nullptr);
    QWidget* parent = ResolveParent(&w, s.parent);
    ASSERT_NE(parent, nullptr) << "container " << s.parent.toStdString();
    EXPECT_EQ(c->AsWidget()->parentWidget(), parent) << "not a direct child of " << s.parent.toStdString();
    EXPECT_EQ(c->Tag(), s.tag);
    EXPECT_EQ(c->Enabled(), !(s.flags & Disabled));
    EXPECT_EQ(c->Visible(), !(s.flags & Hidden));
    if (s.ranged)
        CheckRange(o, s);
    if (!s.caption.isEmpty()) {
        EXPECT_EQ(CaptionOf(o), s.caption);
    }
    if (auto* e = dynamic_cast<TEdit*>(o)) {
        EXPECT_EQ(e->ReadOnly(), bool(s.flags & ReadOnly));
        EXPECT_EQ(e->MaxLength(), s.maxLength);
    }
    if (auto* r = dynamic_cast<TRadioButton*>(o)) {
        EXPECT_EQ(r->Checked(), bool(s.flags & Checked));
    }
    if (!s.items.isEmpty())
        CheckItems(o, s);
}

}   // namespace

TEST_F(PagesTest, EveryControlOfTheTablesIsBuiltAsListed)
{
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.title.toStdString());
        ASSERT_FALSE(f.members.empty());
        for (const ControlRow& s : f.members) {
            if (s.name.isEmpty()) {
                // A caption: only its container must be there, or the caption is silently lost.
                EXPECT_NE(ResolveParent(&W(), s.parent), nullptr) << s.parent.toStdString();
                continue;
            }
            CheckRow(W(), s);
        }
    }
    for (const ControlRow& s : Singles()) {
        if (s.name.isEmpty())
            EXPECT_NE(ResolveParent(&W(), s.parent), nullptr) << s.parent.toStdString();
        else
            CheckRow(W(), s);
    }
}

// The numbering the handlers parse out of the names, checked against the console's own
// layout rather than against the tables.
TEST_F(PagesTest, FamiliesFollowTheConsolesNumbering)
{
    // Aux sends: rows 1-8 carry the inputs, the returns, tape, talkback and both FX returns;
    // the two effect sends carry the inputs only.
    const QSet<int> extraOnAuxRows = {38, 39, 42, 43, 44, 45};
    int sends = 0;
    for (int a = 1; a <= 11; ++a)
        for (int n = 1; n <= 46; ++n) {
            const bool wanted = a <= 10 && (n <= 24 || (a <= 8 && extraOnAuxRows.contains(n)));
            const QString name = QString("aux%1_bus%2").arg(a).arg(n);
            EXPECT_EQ(Find<TUpDown>(name) != nullptr, wanted) << name.toStdString();
            EXPECT_EQ(Find<TEdit>("ed_" + name) != nullptr, wanted) << name.toStdString();
            sends += wanted;
        }
    EXPECT_EQ(sends, 288);

    // Effect parameters: 5 to 12 per type, 87 per processor, 174 in all, each with its edit.
    const int perType[12] = {6, 6, 6, 5, 7, 5, 5, 5, 10, 12, 10, 10};
    int total = 0;
    for (int fx = 1; fx <= 2; ++fx) {
        int count = 0;
        for (int t = 0; t < 12; ++t)
            for (int p = 0; p <= 12; ++p) {
                const QString name = QString("up%1_type%2_par%3").arg(fx).arg(t).arg(p);
                const bool wanted = p < perType[t];
                EXPECT_EQ(Find<TUpDown>(name) != nullptr, wanted) << name.toStdString();
                EXPECT_EQ(Find<TLabeledEdit>("ed_" + name) != nullptr, wanted) << name.toStdString();
                count += Find<TUpDown>(name) != nullptr;
            }
        EXPECT_EQ(count, 87) << "FX" << fx;
        total += count;
    }
    EXPECT_EQ(total, 174);
    EXPECT_FALSE(Exists("up1_type12_par0"));
    EXPECT_FALSE(Exists("up3_type0_par0"));

    // Graphic EQ: rows 1, 2, 4 and 5 at 96 kHz, rows 1-13 at 48 kHz; panels 1, 2, 4, 5 and 8-20.
    const QSet<int> rows96 = {1, 2, 4, 5};
    for (int r = 0; r <= 14; ++r) {
        SCOPED_TRACE(r);
        const bool at96 = rows96.contains(r), at48 = r >= 1 && r <= 13;
        EXPECT_EQ(Find<TStaticText>(QString("eqNum%1").arg(r)) != nullptr, at96);
        EXPECT_EQ(Find<TStaticText>(QString("gdbNum%1").arg(r)) != nullptr, at96);
        EXPECT_EQ(Find<TCnButton>(QString("geqflat%1").arg(r)) != nullptr, at96);
        EXPECT_EQ(Find<TStaticText>(QString("zeqNum%1").arg(r)) != nullptr, at48);
        EXPECT_EQ(Find<TStaticText>(QString("zgdbNum%1").arg(r)) != nullptr, at48);
        EXPECT_EQ(Find<TCnButton>(QString("CnButton%1").arg(r)) != nullptr, at48);
    }
    for (int n = 0; n <= 21; ++n)
        EXPECT_EQ(Exists(QString("LGeqPanel%1").arg(n)), rows96.contains(n) || (n >= 8 && n <= 20)) << n;
    // 31 band faders on each row's panel; the tag is the band, counted from 0.
    for (int r = 0; r <= 14; ++r)
        for (int b = 0; b <= 32; ++b) {
            const bool band = b >= 1 && b <= 31;
            for (int pc : {3, 4}) {
                const QString name = QString("%1geq%2fd%3").arg(pc == 3 ? "" : "z").arg(r).arg(b);
                const bool wanted = band && (pc == 3 ? rows96.contains(r) : r >= 1 && r <= 13);
                auto* f = Find<TSlider>(name);
                ASSERT_EQ(f != nullptr, wanted) << name.toStdString();
                if (!f)
                    continue;
                EXPECT_EQ(f->Tag(), b - 1) << name.toStdString();
                EXPECT_EQ(f->parentWidget()->objectName(), QString("LGeqPanel%1").arg(pc == 3 ? r : r + 7));
            }
        }

    // Ten aux mix faders, five bus-assign buttons numbered from 0, four memory lists from 0.
    EXPECT_TRUE(Find<TiSlider>("bus_sd10"));
    EXPECT_FALSE(Exists("bus_sd11"));
    EXPECT_TRUE(Find<TCnButton>("subAsign0"));
    EXPECT_FALSE(Exists("subAsign5"));
    EXPECT_TRUE(Find<TListBox>("lbx3"));
    EXPECT_FALSE(Exists("lbx4"));
}

// The delay-time up-downs the window widens when it is built run to 120 positions (1200 ms);
// the neighbouring pre-delays keep 240.
TEST_F(PagesTest, DelayTimeUpDownsReach120)
{
    for (const char* name : {"up1_type3_par0", "up1_type4_par0", "up1_type4_par1", "up1_type8_par5", "up1_type9_par5",
                             "up1_type9_par6", "up2_type3_par0", "up2_type4_par0", "up2_type4_par1", "up2_type8_par5",
                             "up2_type9_par5", "up2_type9_par6"}) {
        auto* u = Find<TUpDown>(name);
        ASSERT_NE(u, nullptr) << name;
        EXPECT_EQ(u->Min(), 0) << name;
        EXPECT_EQ(u->Max(), 120) << name;
    }
    EXPECT_EQ(Find<TUpDown>("up1_type8_par0")->Max(), 240);
    EXPECT_EQ(Find<TUpDown>("up2_type9_par0")->Max(), 240);
}

// Where the two processors' pages differ, and a few labels, as the console's editor has them.
TEST_F(PagesTest, EffectParametersCarryTheirLabelsAndRanges)
{
    struct Case {
        const char* name;
        const char* label;
        int min, max;
    };
    const Case cases[] = {
        {"up1_type0_par0", "Pre Delay", 0, 240}, {"up1_type1_par1", "Decay", 0, 99},
        {"up2_type1_par1", "Decay", 1, 99},      {"up1_type3_par3", "Efx Out", 1, 99},
        {"up2_type3_par3", "Efx Out", 0, 99},    {"up1_type5_par1", "Depth", 1, 48},
        {"up1_type7_par4", "Dry Out", 0, 99},    {"up2_type7_par3", "Efx Out", 1, 99},
        {"up2_type8_par6", "Echo F.B", 0, 99},   {"up1_type8_par7", "Echo.Hi", 1, 99},
        {"up2_type9_par1", "Rev Decay", 0, 100}, {"up2_type9_par9", "Echo Hi", 0, 99},
        {"up2_type9_par11", "Dry Out", 0, 100},  {"up1_type9_par11", "Dry Out", 0, 99},
        {"up2_type11_par0", "Pre Delay", 0, 100}, {"up2_type11_par6", "ModDepth", 0, 48},
        {"up1_type11_par6", "ModDepth", 1, 48},  {"up1_type10_par5", "ModF.B", 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* u = Find<TUpDown>(c.name);
        auto* e = Find<TLabeledEdit>(QString("ed_") + c.name);
        ASSERT_TRUE(u && e);
        EXPECT_EQ(u->Min(), c.min);
        EXPECT_EQ(u->Max(), c.max);
        EXPECT_EQ(e->EditLabel()->Caption(), c.label);
        EXPECT_TRUE(e->ReadOnly());
    }
}

TEST_F(PagesTest, EffectSelectorsOfferTheTwelveTypesInOrder)
{
    const QStringList types = {"Hall",    "Room",   "Plate",     "Delay",       "Stdelay",     "Tremolo",
                               "Flanger", "Chorus", "Delay+Rev", "StDelay+Rev", "Flanger+Rev", "Chorus+Rev"};
    for (int fx = 1; fx <= 2; ++fx) {
        SCOPED_TRACE(fx);
        auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(fx));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Items(), types);
        EXPECT_EQ(group->Columns(), 6);
        EXPECT_EQ(group->Tag(), fx - 1);
        auto* pages = Find<TPageControl>(QString("FX%1PGEFT").arg(fx));
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->PageCount(), 12);
        // Each type's parameters sit on that type's page.
        for (int t = 0; t < 12; ++t) {
            auto* u = Find<TUpDown>(QString("up%1_type%2_par0").arg(fx).arg(t));
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->parentWidget(), pages->Pages(t)) << t;
        }
    }
}

// The copy page lists every channel index in order, with the names each list uses.
TEST_F(PagesTest, CopyListsNameEveryChannelIndex)
{
    auto* source = Find<TComboBox>("fcbx");
    auto* targets = Find<TCheckListBox>("cbxListAll");
    ASSERT_TRUE(source && targets);
    ASSERT_EQ(source->Items().size(), 45);
    ASSERT_EQ(targets->Count(), 45);
    struct Case {
        int index;
        const char* source;
        const char* target;
    };
    const Case cases[] = {{0, "CH-01", "CH01"},  {23, "CH-24", "CH24"}, {24, "SUB1", "SUB1"},
                          {28, "AUX1", "AUX1"},  {36, "MAIN", "MAIN"},  {37, "AuxIn1", "RTN1"},
                          {39, "NC1", "NC1"},    {41, "TAPE IN", "TAPE IN"}, {42, "TALK BACK", "TALKBACK"},
                          {44, "FX2", "FX2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(source->Items()[c.index], c.source) << c.index;
        EXPECT_EQ(targets->Item(c.index), c.target) << c.index;
    }
    EXPECT_EQ(source->ItemIndex(), 0);
    EXPECT_EQ(targets->Columns(), 4);
}

TEST_F(PagesTest, FaderThumbsAreReadyForTheGraphicEq)
{
    auto* thumbs = Find<TImageList>("ThumbImageList");
    ASSERT_NE(thumbs, nullptr);
    ASSERT_EQ(thumbs->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(thumbs->Image(i).size(), QSize(16, 30)) << i;
    }
    // Held and released must look different, or a drag shows no feedback.
    EXPECT_NE(thumbs->Image(0).toImage(), thumbs->Image(1).toImage());
}

// The state the section handlers start from: dynamics up-downs off until their section is
// switched on, both filters off, pan centred, the name edit and factory reset unavailable.
TEST_F(PagesTest, SectionControlsStartAsTheConsoleEditorHasThem)
{
    for (const char* name : {"bigThresUp", "smallThresUp", "upgateAttack", "upGateReleases", "zThres", "upthres",
                             "upattack", "upRelse", "upratio", "upgain"})
        EXPECT_FALSE(Find<TUpDown>(name)->Enabled()) << name;
    for (const char* name : {"upgateHP", "upgateLP", "up_freq1", "q_up_freq4", "ga_up_freq2", "upPan", "updelay"})
        EXPECT_TRUE(Find<TUpDown>(name)->Enabled()) << name;
    EXPECT_EQ(Find<TUpDown>("upgateHP")->Position(), 0);
    EXPECT_EQ(Find<TUpDown>("upgateLP")->Position(), 72);
    EXPECT_EQ(Find<TEdit>("edupgateHP")->Text(), "OFF");
    EXPECT_EQ(Find<TEdit>("edupgateLP")->Text(), "OFF");
    auto* pan = Find<TUpDown>("upPan");
    EXPECT_EQ(pan->Position(), 0);
    EXPECT_EQ(pan->Orientation(), TOrientation::Horizontal);
    EXPECT_EQ(Find<TCnButton>("compBtn")->Tag(), 1);
    EXPECT_EQ(Find<TCnButton>("zcompBtn")->Tag(), 0);
    EXPECT_EQ(Find<TCnButton>("EQPowerBtn")->Tag(), 1);
    EXPECT_EQ(Find<TCnButton>("btnSH4")->Tag(), 3);
    EXPECT_FALSE(Find<TPanel>("dfxTypePanel")->Visible());
    EXPECT_FALSE(Find<TEdit>("ed_prestName")->Visible());
    EXPECT_EQ(Find<TEdit>("ed_prestName")->MaxLength(), 16);
    EXPECT_FALSE(Find<TButton>("btnReset")->Enabled());
    EXPECT_FALSE(Find<TComboBox>("sampcbx")->Enabled());
    EXPECT_TRUE(Find<TRadioButton>("loadrd1")->Checked());
    EXPECT_FALSE(Find<TRadioButton>("loadrd0")->Checked());
}

// A name built twice is silently left out of the name index, and look-ups then reach only
// one of the two controls: the layout's and the pages' controls must not share a name.
TEST_F(PagesTest, NoNameIsTakenTwice)
{
    QHash<QString, int> seen;
    const QList<QObject*> all = W().findChildren<QObject*>();
    for (QObject* o : all)
        if (dynamic_cast<TComponent*>(o) && !o->objectName().isEmpty())
            ++seen[o->objectName().toLower()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

// The build finds containers through an index of the built widgets; it must answer as the
// walk of the tree does: a tab sheet before another widget of its name, the first of two
// widgets that share a name, a page of a page control, and a control added after it was made.
TEST(ParentIndexTest, AnswersAsTheWalkOfTheTree)
{
    QWidget root;
    auto* pc = new TPageControl(&root, "pc");
    TTabSheet* sheetA = pc->AddPage("sheetA", "A");
    pc->AddPage("sheetB", "B");
    auto* deep = new TPanel(new TPanel(&root, "outer"), "sheetA");   // loses to the sheet
    auto* twin1 = new TPanel(sheetA, "twin");
    new TPanel(&root, "twin");   // a direct child of root: the walk finds this one first
    ParentIndex index(&root);
    auto* late = new TPanel(pc->Pages(1), "late");
    index.Add(late);

    for (const char* name : {"sheetA", "twin", "pc#1", "late", "outer", "pc#9", "pc#x", "absent"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(index.Resolve(name), ResolveParent(&root, name));
    }
    EXPECT_EQ(index.Resolve("sheetA"), sheetA);
    EXPECT_NE(index.Resolve("sheetA"), deep);
    EXPECT_NE(index.Resolve("twin"), twin1);
    EXPECT_EQ(index.Resolve("pc#1"), pc->Pages(1));
    EXPECT_EQ(index.Resolve("late"), late);
    EXPECT_EQ(index.Resolve("absent"), nullptr);
    EXPECT_EQ(index.Resolve("pc#x"), nullptr);
}
