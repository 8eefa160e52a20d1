// The edition table, the window's branding, the application title and the About box.
#include "SyncWindowFixture.h"
#include "controls/UnlURLLabel.h"
#include "ui/Lcopyright.h"
#include "ui/dialogs/FAbout.h"
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Both pictures go to one pixel format first, so a difference in storage alone does not count. The
// null check is needed because two null pictures would otherwise compare equal, and a window that
// had loaded no logo at all could pass.
bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                              b.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(EditionTable, RowsOutsideTheTableLoadRowZero)
{
    // Each pair is the number asked for and the row that must result. Row 9 still loads itself,
    // while 10 is the first to fall back to row 0. The last value is the largest 32-bit unsigned
    // number, which would turn into -1 if it were treated as signed before the range check.
    const struct {
        unsigned int requested;
        unsigned int row;
    } cases[] = {{0, 0}, {8, 8}, {9, 9}, {10, 0}, {99, 0}, {100, 0}, {150, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases) {
        LCopyRight e(c.requested);
        EXPECT_EQ(e.Row(), c.row) << c.requested;
        EXPECT_TRUE(e.Company().isEmpty());   // nothing until it is loaded
        // Null for both arguments: the texts must load even with no targets to fill.
        e.Load(nullptr, nullptr);
        EXPECT_EQ(e.Company(), QString::fromLatin1(Edition::At(int(c.row)).company)) << c.requested;
        EXPECT_EQ(e.ProductTitle(), QString::fromLatin1(Edition::At(int(c.row)).productTitle)) << c.requested;
        EXPECT_EQ(e.Version(), " (v5.2.2)");
    }
}

TEST(EditionTable, EveryRowIsCompleteWithAnAddressTheLinkLabelOpensAndItsOwnLogo)
{
    QList<QImage> logos;
    for (int row = 0; row < Edition::kRowCount; ++row) {
        const Edition::Row& r = Edition::At(row);
        for (const char* text : {r.company, r.webAddress, r.productTitle, r.logoName, r.model, r.telephone})
            EXPECT_GT(qstrlen(text), 0u) << row;
        EXPECT_TRUE(TUnlURLLabel::IsWebAddress(QString::fromLatin1(r.webAddress))) << row << " " << r.webAddress;
        // Each logo is compared with those of the rows before it and only then added to the list,
        // so a row is not compared with itself and each pair of rows is still covered once.
        const QPixmap logo = Edition::DrawLogo(row);
        EXPECT_EQ(logo.size(), QSize(76, 76));
        EXPECT_FALSE(logos.contains(logo.toImage())) << "row " << row << " looks like another";
        logos << logo.toImage();
    }
    EXPECT_EQ(Edition::BuildModel(), QString::fromLatin1(Edition::At(8).model));
}

using BrandingTest = WindowTest;

// The order matters: the stored caption can be seen only before FormCreate, the application name
// is checked after FormCreate and before FormShow, and the window title after FormShow.
// ShowBranding comes last because it puts the row's own texts over those checked before.
TEST_F(BrandingTest, StartUpShowsTheEditionInTheCaptionAndOnTheSystemPage)
{
    const Edition::Row& row = Edition::At(8);
    EXPECT_EQ(w->windowTitle(), "Quenby");   // the caption stored with the form
    w->FormCreate();
    EXPECT_EQ(QCoreApplication::applicationName(), QString::fromLatin1(row.model));
    w->FormShow();
    const QString title = QString::fromLatin1(row.productTitle) + " (v5.2.2)";
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(C<TRadioButton>("loadrd0")->Caption(), QString::fromLatin1(row.model));
    EXPECT_TRUE(SamePicture(C<TImage>("sysImge")->Picture(), Edition::DrawLogo(8)));
    // The window texts then cover the company, telephone and address.
    EXPECT_FALSE(Visible("prodNameLabel"));
    EXPECT_FALSE(Visible("compLabel"));
    EXPECT_EQ(Text("prodNameLabel"), title);
    EXPECT_EQ(Text("compTelLabel"), "Tessaly Software");
    EXPECT_EQ(Text("netAddrLabel"), "Version (v5.2.2)");
    w->FormClose();

    // ShowBranding alone: the row's own texts.
    w->ShowBranding();
    EXPECT_EQ(Text("compLabel"), QString::fromLatin1(row.company));
    EXPECT_EQ(Text("compTelLabel"), QString::fromLatin1(row.telephone));
    EXPECT_EQ(Text("netAddrLabel"), QString::fromLatin1(row.webAddress));
}

// Runs check on the About box once it shows, then closes it with its window's close button.
void WhenAboutShows(const std::function<void(TfmAbout&)>& check, QPointer<TfmAbout>* seen, int* shows)
{
    // The zero timer fires only when an event loop runs, here the box's own modal loop, so this
    // must be called before the click that opens the box. The capture by value copies check, which
    // the caller passes as a temporary; seen and shows stay pointers and must outlive the timer.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<TfmAbout*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda. The count then stays at 0, and the caller's
        // check of shows stops the test.
        ASSERT_NE(box, nullptr) << "no modal About box";
        *seen = box;
        ++*shows;
        check(*box);
        box->close();
    });
}

TEST_F(BrandingTest, TheVersionItemOpensAFreshAboutBoxEachTime)
{
    auto* item = C<TMenuItem>("AboutSaronel1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), "Version");
    // However the box ends, the test never waits on it for long.
    QTimer guard;
    guard.setInterval(5000);
    // The timer repeats, so a second modal window left open would be closed at the next 5 second
    // tick as well.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    guard.start();

    QPointer<TfmAbout> first, second;
    int shows = 0;
    WhenAboutShows(
        [&](TfmAbout& box) {
            EXPECT_EQ(box.parent(), w.get());
            EXPECT_EQ(box.windowTitle(), "Saronel");
            EXPECT_EQ(box.size(), QSize(354, 162));
            EXPECT_EQ(box.StaticText1->Caption(), "Tessaly Editor");
            EXPECT_EQ(box.compLabel->Caption(), "Version (v5.2.2)");
            // The casts give the different control types one common base, which the braced list
            // needs.
            for (TControl* hidden : {static_cast<TControl*>(box.lbpro), static_cast<TControl*>(box.netul),
                                     static_cast<TControl*>(box.ProductName), static_cast<TControl*>(box.lbv),
                                     static_cast<TControl*>(box.Version)})
                EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
            EXPECT_TRUE(box.StaticText1->Visible());
            EXPECT_TRUE(box.compLabel->Visible());
            EXPECT_EQ(box.StaticText1->Left(), 108 + 30);
            EXPECT_EQ(box.compLabel->Left(), 108 + 30);
            // What it holds hidden: the edition's title, version and address.
            EXPECT_EQ(box.lbpro->Caption(), QString::fromLatin1(Edition::At(8).productTitle));
            EXPECT_EQ(box.lbv->Caption(), " (v5.2.2)");
            EXPECT_EQ(box.netul->URL(), QString::fromLatin1(Edition::At(8).webAddress));
            EXPECT_TRUE(SamePicture(box.aboutImg->Picture(), Edition::DrawLogo(8)));
        },
        &first, &shows);
    item->Click();
    ASSERT_EQ(shows, 1);
    // The QPointer turns null when the box is destroyed, so this proves deletion and not just
    // closing.
    EXPECT_TRUE(first.isNull()) << "the box outlived its showing";

    // Through the modal seam: the box is handed over filled, and freed once answered.
    Seams::Hooks h = Seams::Current();
    // Starting from the current hooks replaces the modal one alone and leaves the rest as the
    // fixture set them. No modal loop runs this way, so the box is checked inside the hook, while
    // it still exists.
    h.modal = [&](QObject* window) {
        second = qobject_cast<TfmAbout*>(window);
        ASSERT_FALSE(second.isNull());
        ++shows;
        EXPECT_EQ(second->compLabel->Caption(), "Version (v5.2.2)");
        second->close();
    };
    Seams::ScopedHooks answer(h);
    item->Click();
    // The count goes on from 1, so 2 means that the hook ran exactly once.
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

}
