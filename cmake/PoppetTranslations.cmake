# The translations of the game's texts: each <po_dir>/<language>.po (made from po/poppet.pot, see
# scripts/update-pot) is compiled with msgfmt into <locale_dir>/<language>/LC_MESSAGES/poppet.mo, where
# the game reads it (engine/platform/Translation.h: the content's "locale" folder), and installed to
# <destination>/<language>/LC_MESSAGES. No .po file: nothing is built or installed, and no msgfmt is needed.
function(poppet_translations po_dir locale_dir destination)
  file(GLOB pos CONFIGURE_DEPENDS ${po_dir}/*.po)
  set(mos "")
  if(pos)
    find_program(MSGFMT msgfmt REQUIRED)   # Debian package gettext
  endif()
  foreach(po IN LISTS pos)
    get_filename_component(language ${po} NAME_WE)
    set(folder ${locale_dir}/${language}/LC_MESSAGES)
    add_custom_command(OUTPUT ${folder}/poppet.mo
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${MSGFMT} --check --output-file=${folder}/poppet.mo ${po}
      DEPENDS ${po}
      COMMENT "Compiling the ${language} translation"
      VERBATIM)
    list(APPEND mos ${folder}/poppet.mo)
    install(FILES ${folder}/poppet.mo DESTINATION ${destination}/${language}/LC_MESSAGES)
  endforeach()
  add_custom_target(poppet_translations ALL DEPENDS ${mos})
endfunction()
