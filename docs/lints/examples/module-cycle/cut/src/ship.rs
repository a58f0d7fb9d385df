use crate::orders;

pub fn pack() -> u32 {
    1
}

pub fn label() -> u32 {
    1
}

pub fn late() -> u32 {
    let waiting = orders::backlog();
    waiting * 2
}
