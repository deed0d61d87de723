/*
 * Keeps at most one style view reachable through a function-local guarded pointer, which each new
 * view overwrites and its own destruction clears. The view forwards CSV import and export requests
 * to the application style and shows the font selector when the font family changes or its
 * shortcut toggles it.
 */
#include "libqml/components/style_view.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "libqml/style.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

QPointer<QML::StyleView>& currentStyleView()
{
    // Guarded pointer: reads null once its view is deleted.
    static QPointer<QML::StyleView> view;
    return view;
}

const char* const KStyleViewScene = "qrc:/windows/StyleView.qml";

} // namespace

namespace QML {

StyleView::StyleView(QWindow* parent)
    : Window(false, true, parent)
{
    setWindowTitle2(QStringLiteral("Style view"));
    // A newer view replaces any earlier one as current.
    currentStyleView() = this;
    QML::Style* style = QML::Style::instance();
    if (style) {
        CONNECT4(this, SIGNAL(importCsv(QUrl)), style, SLOT(importCsv(QUrl)));
        CONNECT4(this, SIGNAL(exportCsv(QUrl, bool)), style, SLOT(exportCsv(QUrl, bool)));
        CONNECT4(style, SIGNAL(fontFamilyChanged()), this, SLOT(onFontFamilyChanged()));
    } else {
        APP_LOG(4) << "style failed";
    }
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sStyleViewToggleFontSelector),
                new Utils::Functor([this]() { toggleFontSelectorVisibility(); }, this));
}

StyleView::~StyleView()
{
    // Cleared only if still this view, so destroying an older view leaves a newer current view in
    // place.
    if (currentStyleView().data() == this)
        currentStyleView() = nullptr;
}

StyleView* StyleView::current()
{
    return currentStyleView().data();
}

StyleView* StyleView::open()
{
    StyleView* view = current();
    if (!view)
        view = new StyleView(nullptr);
    // Loads the scene on every call, also for an existing view.
    if (!view->loadQML(QString::fromLatin1(KStyleViewScene), true))
        APP_LOG(4) << "Style view scene failed to load";
    view->showAndActivate();
    return view;
}

void StyleView::toggleFontSelectorVisibility()
{
    m_fontSelectorVisible = !m_fontSelectorVisible;
    emit fontSelectorVisibleChanged(m_fontSelectorVisible);
}

void StyleView::onFontFamilyChanged()
{
    // A font change always shows the selector, whatever its state.
    m_fontSelectorVisible = true;
    emit fontSelectorVisibleChanged(true);
}

void StyleView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        // Escape closes and accepts the key, but the event still goes on to Window.
        event->accept();
    }
    Window::keyPressEvent(event);
}

} // namespace QML
