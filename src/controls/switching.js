.pragma library

// A switch turned by Return or Enter, or by an assistive tool's Toggle or Press action,
// turns as it does under Space or a click. Its owner listens to `toggled`, which the
// template emits only for the pointer and its own key, so it is emitted here too.
function turn(control) {
    control.toggle()
    control.toggled()
}
