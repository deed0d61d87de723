#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QScreen;

namespace Utils {

// The metrics of the full-screen conference-room scene, scaled from a 1920 x 1080 design to the screen the window
// is on (the smaller of the two ratios, so that everything fits).
class ConferenceRoomSizeHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale NOTIFY sizesChanged)

public:
    ConferenceRoomSizeHelper(QScreen* screen, QObject* parent);
    ~ConferenceRoomSizeHelper() override;

    double scale() const;
    // One metric by name, in pixels: "margin", "spacing", "headerHeight", "leftPaneWidth", "rowHeight",
    // "buttonHeight", "buttonWidth", "dialpadKey", "fieldHeight", "bannerHeight", "logoHeight", "fontHuge",
    // "fontLarge", "fontMedium", "fontSmall"; 0 for an unknown name.
    Q_INVOKABLE int getSize(const QString& name) const;

signals:
    void sizesChanged();

private:
    QPointer<QScreen> m_screen;
};

} // namespace Utils
