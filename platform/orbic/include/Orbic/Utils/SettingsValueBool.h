#pragma once

#include <Orbic/Utils/SettingsValue.h>
