import QtQuick 2.15
import "qrc:/modules/Velloro/Controls/Settings"

// Settings controls as a page's section shows them: a column over the test's items.
Rectangle {
    width: 420
    height: 700
    color: dornStyle.whiteBackground

    SettingsColumn {
        objectName: "column"
        x: 10
        y: 10
        width: 400
        model: testScene.items
        item: testScene.columnItem
    }
}
