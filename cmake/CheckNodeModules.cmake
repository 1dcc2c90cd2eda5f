# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a folder of data packages fetched beforehand against the lockfile:
# every package the lockfile pins is there, at its pinned version. Run as
#   cmake -DNODE_MODULES=<folder> -DLOCKFILE=<package-lock.json> [-DSTAMP=<file>] -P CheckNodeModules.cmake
# and touches STAMP when all is well.
file(READ ${LOCKFILE} lock)
string(JSON packages GET "${lock}" packages)
string(JSON count LENGTH "${packages}")
math(EXPR last "${count} - 1")
set(problems "")
foreach(index RANGE ${last})
  string(JSON key MEMBER "${packages}" ${index})
  if(NOT key MATCHES "^node_modules/(.+)$")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  string(JSON pinned GET "${packages}" "${key}" version)
  set(manifest ${NODE_MODULES}/${name}/package.json)
  if(NOT EXISTS ${manifest})
    list(APPEND problems "${name} ${pinned} is missing")
    continue()
  endif()
  file(READ ${manifest} manifest_text)
  string(JSON found ERROR_VARIABLE error GET "${manifest_text}" version)
  if(NOT found STREQUAL pinned)
    list(APPEND problems "${name} is ${found} where the lockfile pins ${pinned}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "The data packages in ${NODE_MODULES} are not the pinned ones of ${LOCKFILE}:\n  ${listed}\n"
                      "Fetch them with: npm ci --prefix <folder> --ignore-scripts (beside a copy of data/package.json "
                      "and data/package-lock.json), and give <folder>/node_modules.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
