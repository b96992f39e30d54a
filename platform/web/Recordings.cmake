# Copies the tunes' renderings that the native build made beside them (FROM/Midi/N.ogg) into TO,
# where the page fetches them (music/N.ogg).
file(GLOB tunes "${FROM}/Midi/*.mid")
foreach(tune IN LISTS tunes)
  get_filename_component(name "${tune}" NAME_WE)
  if(EXISTS "${FROM}/Midi/${name}.ogg")
    file(COPY_FILE "${FROM}/Midi/${name}.ogg" "${TO}/${name}.ogg" ONLY_IF_DIFFERENT)
  else()
    message(WARNING "No rendering of ${tune} (the native build's marshfire_tunes makes it): the page plays without it")
  endif()
endforeach()
