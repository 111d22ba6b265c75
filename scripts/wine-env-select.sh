# Sourced by the scripts that run Windows programs: which of a build folder's Wine environments
# (scripts/wine-env.sh) this process uses.
#   zelo_select_wine_env <build-dir>   sets ZELO_WINE_ENV_FILE to that environment's env.sh, and
#                                      ZELO_WINE_ENV_LOCK to a file to hold while using it, or to nothing
# Under CTest's resource allocation (the file of resources the win32 preset names) it is the environment CTest gave
# the test: CTEST_RESOURCE_GROUP_0_WINE="id:<n>,slots:<k>". Else $ZELO_WINE_ENV names one. Else it is
# environment 0, shared with whatever else runs without an allocation, hence the lock.
zelo_select_wine_env() {
  local build=$1 id lock=
  if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_WINE#id:}
    id=${id%%,*}
  elif [ -n "${ZELO_WINE_ENV:-}" ]; then
    id=$ZELO_WINE_ENV
  else
    id=0
    lock=$build/wine-env/0/lock
  fi
  ZELO_WINE_ENV_FILE=$build/wine-env/$id/env.sh
  ZELO_WINE_ENV_LOCK=$lock
  if [ ! -f "$ZELO_WINE_ENV_FILE" ]; then
    echo "Wine environment $id is not running ($ZELO_WINE_ENV_FILE missing): scripts/wine-env.sh start $build" >&2
    return 1
  fi
}
