// Written by hand for the example; the configuration marks it generated.
pub const FIELD_0: u32 = 0;
pub const FIELD_1: u32 = 1;
pub const FIELD_2: u32 = 2;
pub const FIELD_3: u32 = 3;
pub const FIELD_4: u32 = 4;
pub const FIELD_5: u32 = 5;
pub const FIELD_6: u32 = 6;
pub const FIELD_7: u32 = 7;
pub const FIELD_8: u32 = 8;
pub const FIELD_9: u32 = 9;
pub const FIELD_10: u32 = 10;
pub const FIELD_11: u32 = 11;
