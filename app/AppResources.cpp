/*
 * Takes the starting language from a temporary default options record, then gives the theme its
 * first values.
 */
#include "app/AppResources.h"

#include "files/OptionsRecord.h"

AppResources::AppResources(const SpriteBank* bank, uint32_t seed)
    : strings(0), gameRandom(seed), uiRandom(seed), theme(bank) {
    OptionsRecord defaults;
    defaults.setDefaults();
    strings.setLanguage(defaults.language());
    theme.setFirstValues();
}
