#pragma once

#include "libqml/window/qml_window.h"

#include <QUrl>

namespace QML {

// The theme editor for developers: every colour of the theme and its font, editable live, with import and export
// of the colour sets. At most one exists at a time.
class StyleView : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool fontSelectorVisible READ fontSelectorVisible NOTIFY fontSelectorVisibleChanged)

public:
    explicit StyleView(QWindow* parent);
    ~StyleView() override;

    // The existing style view, or null.
    static StyleView* current();
    // Takes the current style view or creates one without parent, loads its scene and shows it.
    static StyleView* open();

    bool fontSelectorVisible() const { return m_fontSelectorVisible; }
    QSize minimumWindowSize() const override { return QSize(375, 400); }

signals:
    void importCsv(QUrl filename);
    void exportCsv(QUrl filename, bool exportFont);
    void fontSelectorVisibleChanged(bool visible);

private slots:
    void onFontFamilyChanged();
    void toggleFontSelectorVisibility();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_fontSelectorVisible = false;
};

} // namespace QML
