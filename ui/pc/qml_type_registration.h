#pragma once

// Puts the program's own QML types, the objects its windows hand to QML and the enumerations of library
// objects into QML under "Velloro" 2.0. Runs once; later calls do nothing.
void registerQmlTypes();
