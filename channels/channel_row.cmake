# A build for a channel the table has no row for is valid: its launcher
# stays on the loading placeholder and its link buttons do nothing. But a
# packager who mistyped the id should hear of it, so configuring says so.
function(zerikath_warn_without_row id table)
  if(id EQUAL 0)
    # The address-box mode has no row by design.
    return()
  endif()
  file(STRINGS ${table} rows REGEX "^${id}\t")
  if(NOT rows)
    message(WARNING
            "Channel ${id} has no row in the channel table ${table}: the "
            "launcher will stay on its loading placeholder and its link "
            "buttons will do nothing. Check ZERIKATH_CHANNEL_ID if that is "
            "not meant.")
  endif()
endfunction()
