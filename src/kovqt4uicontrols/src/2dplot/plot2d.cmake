# The 2D plot: the screen (core), the plot models driven by node writes (model) and the form
# element with its factory and stored forms (element), compiled once as KPQtKMV2dGraphElement
# for the plug-in KPQtKMV2dGraph (whose only own source holds the library's entries), the plot
# tests and the plot benchmarks. Headers are included as
# "kovqt4uicontrols/src/2dplot/<part>/<file>.h".
kov_add_element_objects(KPQtKMV2dGraphElement
                        DIRS src/2dplot/core src/2dplot/model src/2dplot/element)
target_include_directories(KPQtKMV2dGraphElement PUBLIC ${PROJECT_SOURCE_DIR}/src)
set(kov_plot_forms kovqt4uicontrols/src/2dplot/element/plotforms.h)
kov_add_stored_form(KPQtKMV2dGraphElement
                    ${CMAKE_CURRENT_SOURCE_DIR}/src/2dplot/element/forms/plotcontextmenu.xui
                    cPlotContextMenuForm ${kov_plot_forms})
kov_add_stored_form(KPQtKMV2dGraphElement
                    ${CMAKE_CURRENT_SOURCE_DIR}/src/2dplot/element/forms/plotscaledialog.xui
                    cPlotScaleDialogForm ${kov_plot_forms})
kov_add_view_plugin(KPQtKMV2dGraph DIRS src/2dplot/plugin OBJECTS KPQtKMV2dGraphElement)
