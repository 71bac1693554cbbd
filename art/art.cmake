# Bakes every SVG under art/ into a PNG of the same path under the build tree's art/.
file(GLOB_RECURSE M3_SVGS RELATIVE ${CMAKE_SOURCE_DIR}/art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.svg)
set(M3_PNGS)
foreach(svg ${M3_SVGS})
  string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
  set(out ${CMAKE_BINARY_DIR}/art/${png})
  get_filename_component(outdir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${RSVG_CONVERT} -o ${out} ${CMAKE_SOURCE_DIR}/art/${svg}
    DEPENDS ${CMAKE_SOURCE_DIR}/art/${svg} VERBATIM)
  list(APPEND M3_PNGS ${out})
endforeach()
add_custom_target(art ALL DEPENDS ${M3_PNGS})
