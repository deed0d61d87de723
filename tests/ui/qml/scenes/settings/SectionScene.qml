import QtQuick 2.15
import "qrc:/modules/Velloro/Controls/Settings"

// One section as the panel shows it.
Rectangle {
    width: 420
    height: 400
    color: dornStyle.whiteBackground

    SectionDelegate {
        objectName: "section"
        x: 10
        width: 400
        section: testScene.section
    }
}
