// Declarations copied from the browser's typings, which name each other.

export interface Window {
  document: Document;
}

export interface Document {
  root: Element;
}

export interface Element {
  attributes: Attr[];
}

export interface Attr {
  changed: Event;
}

export interface Event {
  target: Target;
}

export interface Target {
  location: Location;
}

export interface Location {
  history: History;
}

export interface History {
  window: Window;
}
