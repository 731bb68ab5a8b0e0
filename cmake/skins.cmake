# A skin file is its JSON source, gzip-compressed. `-n` leaves the name and
# time out of the header, so that a rebuild gives the same bytes.
find_program(LETTRINO_GZIP gzip REQUIRED)

function(lettrino_pack_skin source output)
  get_filename_component(dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" "${LETTRINO_GZIP}" "${source}" "${output}"
    DEPENDS "${source}"
    COMMENT "Packing skin ${output}"
    VERBATIM)
endfunction()
