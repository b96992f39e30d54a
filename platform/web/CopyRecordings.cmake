# Copies the tunes' recordings (any .ogg below FROM) into TO, flat.
file(GLOB_RECURSE recordings "${FROM}/*.ogg")
foreach(r IN LISTS recordings)
  file(COPY "${r}" DESTINATION "${TO}")
endforeach()
