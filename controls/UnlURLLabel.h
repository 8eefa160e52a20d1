#pragma once
// A label that looks like a web link and opens its address in the browser when clicked.
#include "platform/widgets/Labels.h"

class TUnlURLLabel : public TLabel {
    Q_OBJECT
public:
    // Blue, underlined, with the hand cursor; no address.
    explicit TUnlURLLabel(QWidget* owner = nullptr, const QString& name = QString());
    QString URL() const { return m_url; }
    // Stores the address and shows it as the caption.
    void SetURL(const QString& url);
    // OnClick first, then the address opens, but only a web address (http or https
    // with a host): an empty address, a file, a script or another scheme opens nothing.
    void Click() override;
    static bool IsWebAddress(const QString& text);

private:
    QString m_url;
};
