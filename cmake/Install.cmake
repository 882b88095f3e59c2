# The game goes into a folder of its own with all that it looks for beside itself, and bin/ gets a link.

set(game_folder lib/corvaleth)

install(TARGETS corvaleth DESTINATION ${game_folder})
install(FILES data/language.ini ${CORVALETH_DATA_DIR}/glyphs.bin DESTINATION ${game_folder}/data)
install(DIRECTORY data/rooms ${CORVALETH_DATA_DIR}/sprites DESTINATION ${game_folder}/data)
install(DIRECTORY data/tutorials DESTINATION ${game_folder}/data OPTIONAL)
install(DIRECTORY nxpt_lib DESTINATION ${game_folder} USE_SOURCE_PERMISSIONS OPTIONAL)
if(CORVALETH_RENDER_SOUND)
  install(DIRECTORY ${CORVALETH_DATA_DIR}/music ${CORVALETH_DATA_DIR}/sounds DESTINATION ${game_folder}/data)
endif()

install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${game_folder}/corvaleth \"\${bin}/corvaleth\" SYMBOLIC)")
