#include "controls/UnlURLLabel.h"
#include "platform/widgets/Shell.h"
#include <QUrl>

TUnlURLLabel::TUnlURLLabel(QWidget* owner, const QString& name) : TLabel(owner, name)
{
    SetFontColor(clBlue);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TUnlURLLabel::SetURL(const QString& url)
{
    m_url = url;
    SetCaption(url);
}

bool TUnlURLLabel::IsWebAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void TUnlURLLabel::Click()
{
    TLabel::Click();
    // The shell's open verb would also run a program or open a file named here;
    // only a web address goes to the browser.
    if (IsWebAddress(m_url))
        Shell::OpenUrl(QUrl(m_url.trimmed(), QUrl::StrictMode));
}
