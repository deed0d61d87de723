import QtQuick 2.15

// Compiles, but cannot be created without a value for its required property.
Item {
    required property int answer
    width: 10
    height: 10
}
