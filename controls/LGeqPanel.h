#pragma once
// The background of one graphic-equaliser page: the dB scale on the left, the band
// numbers along the top and the band frequencies along the bottom. It is the parent of
// the page's band faders. The group box's own frame and caption are never drawn.
#include "platform/widgets/Containers.h"
#include <QStringList>

class LGeqPanel : public TGroupBox {
    Q_OBJECT
public:
    explicit LGeqPanel(QWidget* owner = nullptr, const QString& name = QString());

    // The short band labels along the bottom, in band order ("20" to "20K").
    static const QStringList& BandLabels();

protected:
    void paintEvent(QPaintEvent*) override;
};
