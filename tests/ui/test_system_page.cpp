// The system page's handlers: switches, AES source, LCD brightness and the System button.
#include "SyncWindowFixture.h"

namespace {

// Works the page's controls as a user would and follows each action to three places: the control
// itself, the field in g_system and the bytes of the last frame written to the client. GoOnline
// has to come before an action that should send; without a client the page and the model still
// change but nothing is written. Tests clear the recorded writes or sleeps when they need to tell
// one action's effect from an earlier one's.
class SystemPageTest : public WindowTest {
protected:
    // The index counts from the start of the whole frame. A frame that is too short yields 0xEE,
    // which no check expects, so the test fails without reading past the end.
    uint8_t Byte(int i) const
    {
        const QByteArray f = client.last();
        return i < f.size() ? uint8_t(f[i]) : 0xEE;
    }
};

TEST_F(SystemPageTest, SwitchesTakeTheirOwnOnColourStoreAndSend)
{
    // The member pointer ties each button to its own field, so a switch that stored into another's
    // would be caught.
    struct Case {
        const char* button;
        TColor on;
        uint8_t SystemSettings::*field;
        int frameByte;
    };
    const Case cases[] = {
        {"btnsysMainSolo", ColorOn, &SystemSettings::mainSolo, 6},
        {"sysTalkOnOf", ColorSolo, &SystemSettings::talkback, 8},
        {"btnsysPFL", ColorSolo, &SystemSettings::pfl, 9},
    };
    GoOnline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TCnButton* b = Btn(c.button);
        ASSERT_NE(b, nullptr);
        b->Click();
        EXPECT_EQ(b->Color(), c.on);
        EXPECT_EQ(g_system.*c.field, 1);
        EXPECT_EQ(CommandOf(client.last()), Cmd::System);
        EXPECT_EQ(Byte(c.frameByte), 1);
        // The second click has to undo the first in the button, the model and the frame alike.
        b->Click();
        EXPECT_EQ(b->Color(), clBtnFace);
        EXPECT_EQ(g_system.*c.field, 0);
        EXPECT_EQ(Byte(c.frameByte), 0);
    }
    // Offline the button and the model change just the same.
    w->m_client = nullptr;
    // Cleared so that the last check counts the offline click alone.
    client.clear();
    Btn("sysTalkOnOf")->Click();
    EXPECT_EQ(g_system.talkback, 1);
    EXPECT_EQ(Colour("sysTalkOnOf"), ColorSolo);
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(SystemPageTest, AesSourceIsStoredAndSentAtOnceAndKeysAreDropped)
{
    GoOnline();
    auto* aes = C<TComboBox>("cbxAes");
    ASSERT_NE(aes, nullptr);
    aes->UserSelect(6);   // "AUX 7/8"
    EXPECT_EQ(aes->Text(), "AUX 7/8");
    EXPECT_EQ(g_system.aesSource, 6);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Byte(12), 6);
    // The pick is sent without a pause, so no sleep may be recorded.
    EXPECT_TRUE(sleeps.empty());

    for (const char* name : {"cbxAes", "sampcbx"}) {
        auto* combo = C<TComboBox>(name);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(bool(combo->OnKeyPress)) << name;
        // The handler takes the key by reference and drops it by setting it to 0, which keeps the
        // user from typing into the list.
        char key = 'a';
        combo->OnKeyPress(combo, key);
        EXPECT_EQ(key, 0) << name;
    }
    // The rate list is shown only; a pick (the console changed it) is stored, not sent.
    auto* rate = C<TComboBox>("sampcbx");
    EXPECT_FALSE(rate->Enabled());
    rate->UserSelect(1);
    EXPECT_EQ(g_system.sampleRate, 1);
    // The one write is still that of the AES pick.
    EXPECT_EQ(client.writes.size(), 1);
}

TEST_F(SystemPageTest, BrightnessShowsOneMoreClosesTheSystemFrameWindowAndSends)
{
    GoOnline();
    auto* lcd = C<TUpDown>("lcdUP");
    ASSERT_NE(lcd, nullptr);
    lcd->SetPosition(14);
    // Any value but 0 would do: the handler has to bring it to 0.
    w->m_systemAcceptCountdown = 5;
    lcd->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(g_system.lcd, 15);
    EXPECT_EQ(Text("lcdEd"), "16");
    EXPECT_EQ(Bar("sysLedCD"), 15);
    EXPECT_EQ(w->m_systemAcceptCountdown, 0);
    EXPECT_EQ(CommandOf(client.last()), Cmd::System);
    // The frame carries the stored 15, not the 16 shown to the user.
    EXPECT_EQ(Byte(11), 15);
    // At the top the up-down does not move, and nothing happens.
    client.clear();
    lcd->UserClick(TUDBtnType::btNext);
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(SystemPageTest, SystemButtonOpensThePageWithTheStoredValuesAndTellsTheConsole)
{
    g_system.lcd = 9;
    g_system.aesSource = 2;
    // With the pair linked, two select buttons are lit, and opening the page has to clear both.
    X().SetLinkFlag(4, 1);
    S().ShowSelectedChannel(5);
    Drain();
    ASSERT_EQ(Colour("btnch5"), ColorOn);
    ASSERT_EQ(Colour("btnch6"), ColorOn);
    // Drops pauses recorded during the selection, so that the 160 below belongs to the click.
    sleeps.clear();

    // Closed link: shown all the same, nothing sent.
    TControl* sys = C<TControl>("sysbtn");
    ASSERT_NE(sys, nullptr);
    auto click = [&] {
        if (auto* b = dynamic_cast<TCnButton*>(sys))
            b->Click();
        else if (auto* pb = dynamic_cast<TButton*>(sys))
            pb->Click();
    };
    click();
    EXPECT_EQ(C<TNotebook>("nbook")->PageIndex(), 5);
    EXPECT_EQ(C<TPageControl>("systemPG")->ActivePageIndex(), 2);
    EXPECT_EQ(Text("lcdEd"), "10");
    EXPECT_EQ(UpDown("lcdUP"), 9);
    EXPECT_EQ(C<TComboBox>("cbxAes")->Text(), "SUB 3/4");
    // The guard must be down again once the page is open.
    EXPECT_EQ(w->m_systemPageGuard, 0);
    EXPECT_EQ(Colour("btnch5"), clBtnFace);
    EXPECT_EQ(Colour("btnch6"), clBtnFace);
    // The pause is made even though nothing is sent.
    EXPECT_EQ(sleeps, std::vector<int>{160});
    EXPECT_TRUE(client.writes.isEmpty());

    GoOnline();
    click();
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "05" "01" "01" "40"));
}

TEST_F(SystemPageTest, FactoryResetIsNotOffered)
{
    GoOnline();
    TControl* reset = C<TControl>("btnReset");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->Enabled());
    // The click is tried although the button is disabled, and it must not produce a frame.
    if (auto* b = dynamic_cast<TButton*>(reset))
        b->Click();
    else if (auto* cb = dynamic_cast<TCnButton*>(reset))
        cb->Click();
    EXPECT_TRUE(client.writes.isEmpty());
}

}
