#pragma once

#include <QQuickView>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace Utils {

// Every window can name the help topic that belongs to it; the help action opens the help pages for it.
class HelpInterface
{
public:
    // The window's help topic; empty by default.
    virtual QString helpContext();
    virtual ~HelpInterface();

    // Opens the configured help address for `context` and the user's language in the default browser. Nothing
    // opens when no help address is configured or the address is not a usable URL (both logged).
    void showHelp(const QString& context);

    // The address opened for a help request: `address` with its own query items, then "context" and "lang".
    // An invalid URL when `address` is empty or cannot be read as a URL.
    static QUrl helpUrl(const QString& address, const QString& context, const QString& language);
    // The language the help pages are asked for: the active language of the settings.
    static QString helpLanguage();
};

// The help interface on a QML view that renders on the shared QML engine.
class QmlHelpInterface : public QQuickView, public HelpInterface
{
    Q_OBJECT

public:
    explicit QmlHelpInterface(QWindow* parent);
    ~QmlHelpInterface() override;
};

// The help interface on a widget.
class WidgetHelpInterface : public QWidget, public HelpInterface
{
    Q_OBJECT

public:
    explicit WidgetHelpInterface(QWidget* parent);
    ~WidgetHelpInterface() override;
};

} // namespace Utils
