// A stand-in console to try the editor by hand: serves the console's side on a
// pseudo-terminal and on 127.0.0.1, and prints every command frame it receives.
//   build/tests/saronel_fake_console        then: SARONEL_SERIAL_PORTS=<printed port> build/saronel
#include "console/Lxover.h"
#include "support/ConsoleFixture.h"
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LXover defaults(nullptr);   // a console in its default state
    g_mixer.ch[0].fader = 30;
    g_mixer.ch[0].mute = 1;
    ConsoleFixture console;
    if (!console.ok()) {
        std::fprintf(stderr, "could not open a pseudo-terminal or a loopback port\n");
        return 1;
    }
    console.setAckPolls(true);
    std::printf("serial port: %s\ntcp: 127.0.0.1:%u\n", qPrintable(console.serialPort()), console.tcpPort());
    std::fflush(stdout);
    int shown = 0;
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        const auto got = console.received();
        for (; shown < got.size(); ++shown)
            std::printf("%s %s\n", got[shown].link == ConsoleFixture::Link::Serial ? "serial" : "tcp",
                        got[shown].frame.toHex(' ').toUpper().constData());
        std::fflush(stdout);
    });
    report.start(200);
    return app.exec();
}
