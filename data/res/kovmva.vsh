Module: KovMVA2
  {
    Data models, model nodes, forms and the data-view manager.
  }

History:
F{20251110T090000} Data models and typed nodes
  F{20251215T090000} Forms and descriptors
