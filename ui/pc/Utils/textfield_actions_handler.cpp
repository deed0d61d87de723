/*
 * Routes Cut, Copy, Paste and Select All to whichever text item is the current context. Items
 * register through setEnabled. The handler reaches them only through Qt's meta-object system: it
 * calls their no-argument methods by name and reads the properties selectedText, readOnly,
 * canPaste and handlingPaste. Each can* query combines the presence of a method with those
 * properties and the cached selected text. The *Enabled signals push the results when the context,
 * the selection or the clipboard changes. createActions builds menu entries whose triggers go back
 * through the same slots.
 */
#include "Utils/textfield_actions_handler.h"

#include "Utils/logging.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QVariant>

namespace Utils {

const char* const TextFieldActionsHandler::s_CopySig = "copy";
const char* const TextFieldActionsHandler::s_CutSig = "cut";
const char* const TextFieldActionsHandler::s_PasteSig = "paste";
const char* const TextFieldActionsHandler::s_HandlePasteSig = "handlePaste";
const char* const TextFieldActionsHandler::s_SelectAllSig = "selectAll";

namespace {

const char* const KSelectedTextProperty = "selectedText";
const char* const KReadOnlyProperty = "readOnly";
const char* const KCanPasteProperty = "canPaste";
const char* const KHandlingPasteProperty = "handlingPaste";

// Invokes a method without arguments by name; false when there is no object or no such method.
bool invokeByName(QObject* object, const char* name)
{
    if (!object)
        return false;
    // indexOfMethod expects a full signature, so "copy" becomes "copy()". A method that takes
    // arguments never matches.
    const QByteArray signature = QByteArray(name) + "()";
    if (object->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    // A direct call runs at once on the calling thread, so the result reflects the invocation
    // itself.
    return QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

} // namespace

TextFieldActionsHandler::TextFieldActionsHandler(QObject* parent)
    : QObject(parent)
{
    // Only the paste state depends on the clipboard, so a change re-emits just pasteEnabled.
    CONNECT3(this, QGuiApplication::clipboard(), SIGNAL(changed( QClipboard::Mode )), SLOT(onClipboardChanged()));
}

TextFieldActionsHandler::~TextFieldActionsHandler() = default;

void TextFieldActionsHandler::setSelectedText(const QString& text)
{
    // An unchanged text emits nothing.
    if (m_selectedText == text)
        return;
    m_selectedText = text;
    emit selectedTextChanged();
    emit copyEnabled(canCopy());
    emit cutEnabled(canCut());
}

void TextFieldActionsHandler::setEnabled(bool enabled, QObject* context)
{
    if (enabled) {
        // Re-enabling the current context does nothing and emits nothing.
        if (context == m_Context)
            return;
        m_Context = context;
    } else {
        // Another item took over meanwhile: its state stands.
        if (context != m_Context)
            return;
        m_Context = nullptr;
    }
    // A null context stops here without signals. Otherwise the text is refreshed from the item and
    // all four states are sent. After a disable they are all false, because m_Context is null by
    // then.
    if (!context)
        return;
    m_selectedText = context->property(KSelectedTextProperty).toString();
    emitAll();
}

bool TextFieldActionsHandler::checkContext(QObject* context) const
{
    // Null never matches, even while no context is set.
    return context && context == m_Context;
}

bool TextFieldActionsHandler::canCopy() const
{
    return m_Context && contextHasMethod(s_CopySig) && !m_selectedText.isEmpty();
}

bool TextFieldActionsHandler::canCut() const
{
    // A readOnly item can be copied from but not cut.
    return m_Context && contextHasMethod(s_CutSig) && !contextFlag(KReadOnlyProperty) && !m_selectedText.isEmpty();
}

bool TextFieldActionsHandler::canPaste() const
{
    if (!m_Context)
        return false;
    // An item with handlingPaste true needs handlePaste() and counts as pasteable regardless of
    // canPaste. Otherwise it needs paste() and a true canPaste.
    const bool handlingPaste = contextFlag(KHandlingPasteProperty);
    return contextHasMethod(handlingPaste ? s_HandlePasteSig : s_PasteSig)
        && (contextFlag(KCanPasteProperty) || handlingPaste);
}

bool TextFieldActionsHandler::canSelectAll() const
{
    return m_Context && contextHasMethod(s_SelectAllSig);
}

QList<QAction*> TextFieldActionsHandler::createActions(QObject* parent, bool readOnly)
{
    QList<QAction*> actions;
    // Cut and Copy appear only with a selection, and Paste only with clipboard text. The separator
    // and Select All are always added.
    if (!m_selectedText.isEmpty()) {
        auto* cutAction = new QAction(tr("Cut"), parent);
        cutAction->setShortcut(QKeySequence::Cut);
        cutAction->setEnabled(!readOnly);
        CONNECT4(cutAction, SIGNAL(triggered()), this, SLOT(cut()));
        actions.append(cutAction);

        auto* copyAction = new QAction(tr("Copy"), parent);
        copyAction->setShortcut(QKeySequence::Copy);
        copyAction->setEnabled(!readOnly);
        CONNECT4(copyAction, SIGNAL(triggered()), this, SLOT(copy()));
        actions.append(copyAction);
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && !clipboard->text().isEmpty()) {
        auto* pasteAction = new QAction(tr("Paste"), parent);
        pasteAction->setShortcut(QKeySequence::Paste);
        // The slots act on the context current when the action triggers, not the one current when
        // the menu was built.
        CONNECT4(pasteAction, SIGNAL(triggered()), this, SLOT(paste()));
        actions.append(pasteAction);
    }
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    actions.append(separator);

    auto* selectAllAction = new QAction(tr("Select All"), parent);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    CONNECT4(selectAllAction, SIGNAL(triggered()), this, SLOT(selectAll()));
    actions.append(selectAllAction);
    return actions;
}

void TextFieldActionsHandler::copy()
{
    if (!invokeByName(m_Context, s_CopySig))
        APP_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_CopySig )" << " failed";
}

void TextFieldActionsHandler::cut()
{
    if (!invokeByName(m_Context, s_CutSig))
        APP_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_CutSig )" << " failed";
}

void TextFieldActionsHandler::paste()
{
    // Without a context the invocation fails and is logged like any other; the menus never ask for it.
    const bool handlePaste = contextFlag(KHandlingPasteProperty);
    if (!invokeByName(m_Context, handlePaste ? s_HandlePasteSig : s_PasteSig))
        APP_LOG(4) << "QMetaObject::invokeMethod( m_Context, handlePaste ? s_HandlePasteSig : s_PasteSig )"
                   << " failed";
}

void TextFieldActionsHandler::selectAll()
{
    if (!invokeByName(m_Context, s_SelectAllSig))
        APP_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_SelectAllSig )" << " failed";
}

void TextFieldActionsHandler::onClipboardChanged()
{
    emit pasteEnabled(canPaste());
}

bool TextFieldActionsHandler::contextHasMethod(const char* name) const
{
    if (!m_Context)
        return false;
    const QByteArray signature = QByteArray(name) + "()";
    return m_Context->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

bool TextFieldActionsHandler::contextFlag(const char* property) const
{
    // A missing property gives an invalid QVariant, which converts to false.
    return m_Context && m_Context->property(property).toBool();
}

void TextFieldActionsHandler::emitAll()
{
    // Sends all four states at once, each computed from the current context and the cached text.
    emit copyEnabled(canCopy());
    emit cutEnabled(canCut());
    emit pasteEnabled(canPaste());
    emit selectAllEnabled(canSelectAll());
}

} // namespace Utils
