# Runs the configure-time check for channel ID against TABLE.
include(${CMAKE_CURRENT_LIST_DIR}/../channel_row.cmake)
zerikath_warn_without_row(${ID} ${TABLE})
