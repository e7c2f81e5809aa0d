# q4HexPane: the hex view plug-in. Its element (property set, command model, element widget,
# factory and stored forms) is compiled once as q4HexPaneElement for the plug-in (whose only
# own source holds the library's entries) and the tests; the drawing core is q4HexPaneCore.
# Headers are included as "lib_q4hexedit/viewplugin/<part>/<file>.h".
set(kov_hexpane_dir ${PROJECT_SOURCE_DIR}/src/lib_q4hexedit/viewplugin)
kov_add_element_objects(q4HexPaneElement DIRS ${kov_hexpane_dir}/element)
target_include_directories(q4HexPaneElement PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(q4HexPaneElement PRIVATE q4HexPaneCore vmmMVA)
set(kov_hexpane_forms lib_q4hexedit/viewplugin/element/hexeditforms.h)
kov_add_stored_form(q4HexPaneElement ${kov_hexpane_dir}/element/forms/hexeditpopup.xui
                    cHexEditPopUpForm ${kov_hexpane_forms})
kov_add_view_plugin(q4HexPane DIRS ${kov_hexpane_dir}/plugin OBJECTS q4HexPaneElement)
target_link_libraries(q4HexPane PRIVATE q4HexPaneCore vmmMVA)
# The buffer menu form that the popup inserts, below the program folder (the forms root).
configure_file(${kov_hexpane_dir}/element/forms/uiMnuDefaultBufferCtrl.xui
               ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/res/ui/uiMnuDefaultBufferCtrl.xui COPYONLY)
