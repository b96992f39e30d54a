/*
 * Seeds both generators alike and brings options, texts and theme to starting values.
 */
#include "app/AppResources.h"

AppResources::AppResources(const SpriteBank* bank, uint32_t seed)
    : strings(0), gameRandom(seed), uiRandom(seed), theme(bank) {
    options.setDefaults();
    strings.setLanguage(options.language());
    theme.setFirstValues();
}
