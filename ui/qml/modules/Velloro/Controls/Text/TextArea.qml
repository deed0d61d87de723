import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls

// A text area that reports itself to the window's edit actions while it has the focus.
Controls.TextArea {
    id: control

    property QtObject actionsHandler: null

    onActiveFocusChanged: {
        if (actionsHandler)
            actionsHandler.setEnabled(activeFocus, control)
    }
    onVisibleChanged: {
        if (actionsHandler)
            actionsHandler.setEnabled(visible && activeFocus, control)
    }
    onSelectedTextChanged: {
        if (actionsHandler && actionsHandler.checkContext(control))
            actionsHandler.selectedText = selectedText
    }
}
