#pragma once

// Routes the Edit menu (Cut, Copy, Paste, Select All) of a window to the text item that has the focus. Text items
// make themselves the active context when they gain focus and give it up when they lose it; the handler reports
// through four signals which edit actions the context allows and invokes the context's methods by name.
//
// A context is any object with some of the methods "copy", "cut", "paste", "handlePaste" and "selectAll" and the
// properties "selectedText", "readOnly", "canPaste" and "handlingPaste" (a QML TextField or TextArea, the chat's
// selection across messages).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

namespace Utils {

class TextFieldActionsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ selectedText WRITE setSelectedText NOTIFY selectedTextChanged)

public:
    explicit TextFieldActionsHandler(QObject* parent = nullptr);
    ~TextFieldActionsHandler() override;

    QString selectedText() const { return m_selectedText; }
    void setSelectedText(const QString& text);

    // Makes `context` the active context (enabled) or gives it up (not enabled; ignored unless it is active).
    Q_INVOKABLE void setEnabled(bool enabled, QObject* context);
    // True exactly when `context` is the active context.
    Q_INVOKABLE bool checkContext(QObject* context) const;

    bool canCopy() const;
    bool canCut() const;
    bool canPaste() const;
    bool canSelectAll() const;

    // Ready-made edit actions for a pop-up menu, owned by `parent`: Cut and Copy (with a selection), Paste (with
    // text on the clipboard), a separator and Select All.
    QList<QAction*> createActions(QObject* parent, bool readOnly);

    // The active context (null when none, or when it was destroyed).
    QObject* context() const { return m_Context; }

    // The names of the context's methods.
    static const char* const s_CopySig;
    static const char* const s_CutSig;
    static const char* const s_PasteSig;
    static const char* const s_HandlePasteSig;
    static const char* const s_SelectAllSig;

signals:
    void selectedTextChanged();
    void copyEnabled(bool enabled);
    void cutEnabled(bool enabled);
    void pasteEnabled(bool enabled);
    void selectAllEnabled(bool enabled);

public slots:
    void copy();
    void cut();
    void paste();
    void selectAll();

private slots:
    void onClipboardChanged();

private:
    bool contextHasMethod(const char* name) const;
    bool contextFlag(const char* property) const;
    void emitAll();

    QString m_selectedText;
    // Guarded: a focused item can be destroyed without reporting its loss of focus (a Loader unloads it, a list
    // recycles its delegate).
    QPointer<QObject> m_Context;
};

} // namespace Utils
