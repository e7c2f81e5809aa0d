# Assembles the Qt host's GUI configuration from its fragments, one per issue that adds to it:
# the module entries of each fragment's <Modules>, the entries of its <uiParameters> and of its
# <uiDeploy> go, in the fragments' name order (modules.d/NN-<code>.xml), into one application
# configuration whose forms root is FORMS.
# A test configuration adds the fragments of EXTRA after them, in their name order.
#   cmake -DFRAGMENTS=<folder> [-DEXTRA=<folder>] -DFORMS=<folder> -DOUTPUT=<file> -P assemble.cmake
file(GLOB fragments ${FRAGMENTS}/*.xml)
list(SORT fragments)
if(EXTRA)
    file(GLOB extra ${EXTRA}/*.xml)
    list(SORT extra)
    list(APPEND fragments ${extra})
endif()
set(sections Modules uiParameters uiDeploy)
foreach(section IN LISTS sections)
    set(${section} "")
endforeach()
foreach(fragment IN LISTS fragments)
    file(READ ${fragment} text)
    foreach(section IN LISTS sections)
        if(text MATCHES "<${section}>(.*)</${section}>")
            string(APPEND ${section} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()
file(WRITE ${OUTPUT}.new
"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>
<!-- Made by data/gui/assemble.cmake from modules.d: edit the fragments. -->
<AppConfig>
    <Global>
        <Version Type=\"AsciiString\">v1.0</Version>
    </Global>
    <StartUp>
        <Modules>${Modules}</Modules>
    </StartUp>
    <Application ContextType=\"AppSpecific\">
        <uiRootPath Type=\"UCString\">${FORMS}</uiRootPath>
        <uiParameters ContextType=\"List\">${uiParameters}</uiParameters>
        <uiDeploy ContextType=\"List\">${uiDeploy}</uiDeploy>
    </Application>
</AppConfig>
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
