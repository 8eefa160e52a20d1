/*
 * Translates class-library colour numbers into Qt colours and design font names into installed
 * families. MakeFont builds on InstalledFontFamily, which remembers each answer.
 */
#include "platform/widgets/Colors.h"
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

QColor ToQColor(TColor c)
{
    // Tested first: its top byte is not the system one, so its low bytes would otherwise come out
    // as white.
    if (c == clNone)
        return QColor(Qt::transparent);
    if ((c & 0xFF000000u) == clSystemColor) {
        switch (c & 0xFFu) {
        case 5: case 14: case 20: return QColor(0xFF, 0xFF, 0xFF);
        case 8: case 18: return QColor(0, 0, 0);
        case 13: return QColor(0x00, 0x78, 0xD7);
        case 16: return QColor(0xA0, 0xA0, 0xA0);
        case 17: return QColor(0x6D, 0x6D, 0x6D);
        case 0: return QColor(0xC8, 0xC8, 0xC8);
        case 1: return QColor(0, 0, 0);
        // Covers clBtnFace (15) and any index not listed.
        default: return QColor(0xF0, 0xF0, 0xF0);
        }
    }
    if (c == clDefault)
        return QColor(0xF0, 0xF0, 0xF0);
    // Red sits in the lowest byte: 0xF0631E gives red 0x1E, green 0x63, blue 0xF0.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString InstalledFontFamily(const QString& designFamily)
{
    // Fallbacks are cached as well, so a font installed later is not noticed for a name already
    // asked for.
    static QHash<QString, QString> cache;
    auto it = cache.constFind(designFamily);
    if (it != cache.constEnd())
        return *it;

    const QStringList installed = QFontDatabase::families();
    auto has = [&](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
    QString chosen;
    if (has(designFamily)) {
        chosen = designFamily;
    } else {
        // Metric-compatible families first, then whatever sans face the machine has.
        const QStringList candidates{"Liberation Sans", "Arimo", "Noto Sans", "DejaVu Sans",
                                     "FreeSans", "Helvetica"};
        for (const QString& f : candidates)
            if (has(f)) {
                chosen = f;
                break;
            }
        // With no fonts at all the design name is passed through for Qt to resolve.
        if (chosen.isEmpty())
            chosen = installed.isEmpty() ? designFamily : installed.first();
    }
    cache.insert(designFamily, chosen);
    return chosen;
}

QFont MakeFont(const QString& designFamily, int pointSize)
{
    QFont f(InstalledFontFamily(designFamily));
    f.setPointSize(pointSize);
    return f;
}
