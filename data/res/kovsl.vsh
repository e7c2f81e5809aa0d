Module: KovSL
  {
    The script language.
  }

History:
F{20251117T090000} Interpreter and script objects
