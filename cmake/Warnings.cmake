# Compiler warnings for every target of the project; a warning-free build is the habit.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# Qt's string-based connect() is used on purpose (signature strings are part of the design).
add_compile_definitions(QT_DEPRECATED_WARNINGS QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
